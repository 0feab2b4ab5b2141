// The UI gallery's pictures of every menu page (ui_gallery_pages.cpp).
#pragma once

#include <string>

// Writes page_<name>.png for every page into the folder; false when something could not be drawn.
bool write_page_gallery(const std::string& folder);
