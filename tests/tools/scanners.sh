# Sourced by the printed-label tests: a label counts as scanned when two decoders of different
# makes, zbar and zxing-cpp (tests/tools/zxing_read.cpp, built beside the programs), both read
# exactly its value. Needs $bin, the build directory.
zxing_read=$bin/tests/zxing_read

# read_by_both PICTURE VALUE: true when both read VALUE; $reads then says what each read.
read_by_both() {
  local zbar zxing
  zbar=$(zbarimg -q --raw -Sdisable -Scode39.enable "$1" 2>/dev/null || true)
  zxing=$("$zxing_read" "$1" 2>/dev/null || true)
  reads="zbar '$zbar', ZXing '$zxing'"
  [ "$zbar" = "$2" ] && [ "$zxing" = "$2" ]
}
