# Run by embed_file (EmbedFile.cmake): writes OUTPUT, a C++ source holding the bytes of INPUT.
file(READ ${INPUT} hex HEX)
file(SIZE ${INPUT} size)
# Lines of 24 bytes (48 hex digits). CMake's regular expressions have no {n} repetition, so the
# pattern spells the 48 digits out; the last, shorter line keeps what is left.
string(REPEAT "[0-9a-f]" 48 line_of_digits)
string(REGEX REPLACE "(${line_of_digits})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPLACE "\n" "\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}
  "// Generated from ${INPUT} by embed_file; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace assets {\n\n"
  "extern const unsigned char ${SYMBOL}[] = {\n    ${bytes}0x00};\n"
  "extern const size_t ${SYMBOL}_size = ${size};\n\n"
  "}  // namespace assets\n")
