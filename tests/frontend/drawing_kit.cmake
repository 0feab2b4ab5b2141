# The drawing kit on the software renderer: text and shapes read back pixel by pixel, the presenter's
# picture and CRT passes, the menu engine, notifications, the dialog and the gadgets.
set(FRONTEND_SCREEN_SUPPORT ${FRONTEND_TEST_SUPPORT} test_screen.cpp)

add_unit_test(frontend_gfx_tests
  SOURCES ${FRONTEND_SCREEN_SUPPORT} test_gfx_text.cpp test_glyph_atlases.cpp test_gfx_shapes.cpp
    test_button_hints.cpp
  LIBS brakmor_frontend)

# The synthetic game's picture for the presenter tests, the UI gallery and the UI benchmark.
add_library(frontend_game_picture STATIC game_picture.cpp)
target_include_directories(frontend_game_picture PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(frontend_game_picture PUBLIC synthetic_game brakmor_core)

add_unit_test(frontend_presenter_tests
  SOURCES ${FRONTEND_SCREEN_SUPPORT} test_presenter_picture.cpp test_presenter_crt.cpp test_wallpaper.cpp
  LIBS brakmor_frontend frontend_game_picture)

add_unit_test(frontend_menu_tests
  SOURCES ${FRONTEND_SCREEN_SUPPORT} test_menu_stack.cpp test_menu_draw.cpp
  LIBS brakmor_frontend)

add_unit_test(frontend_notice_tests
  SOURCES ${FRONTEND_SCREEN_SUPPORT} test_notifications.cpp test_dialog.cpp
  LIBS brakmor_frontend)

add_unit_test(frontend_gadget_tests
  SOURCES ${FRONTEND_SCREEN_SUPPORT} test_gadgets.cpp
  LIBS brakmor_frontend)

add_unit_test(frontend_menu_event_tests
  SOURCES ${FRONTEND_TEST_SUPPORT} test_menu_events.cpp test_binding_capture.cpp
  LIBS brakmor_frontend)

# Writes PNG files of the kit's drawing for a person to judge: ui_gallery [folder].
add_executable(ui_gallery ../tools/ui_gallery.cpp ../tools/ui_gallery_pages.cpp)
target_link_libraries(ui_gallery PRIVATE brakmor_frontend brakmor_assets frontend_game_picture brakmor_no_pages)
