# Run by embed_file (EmbedFile.cmake): writes OUTPUT, a C++ source holding the bytes of INPUT.
file(READ ${INPUT} hex HEX)
file(SIZE ${INPUT} size)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Break the list into lines of 24 bytes.
string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}
  "// Generated from ${INPUT} by embed_file; do not edit.\n"
  "#include <cstddef>\n\n"
  "namespace assets {\n\n"
  "extern const unsigned char ${SYMBOL}[] = {\n    ${bytes}0x00};\n"
  "extern const size_t ${SYMBOL}_size = ${size};\n\n"
  "}  // namespace assets\n")
