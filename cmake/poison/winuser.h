// The portable core must build on any host: it never sees the Windows API.
#error "src/core must not include <windows.h>; put Windows code under src/win"
