#pragma once

namespace cli {

// Makes standard output and error carry the program's bytes as they are, as on Linux: on
// Windows the C runtime would write each \n as \r\n, and a console would show UTF-8 in its own
// code page (it is shown as UTF-8 while the program runs).
void UseStandardStreamsAsBytes();

} // namespace cli
