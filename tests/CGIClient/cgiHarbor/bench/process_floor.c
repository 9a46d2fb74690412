/* The process-start floor: prints the bytes of an unsigned answer and exits. */
#include <stdio.h>

int main(void) {
    fputs("Pragma: no-cache\r\nContent-type: text/plain;charset=utf-8\r\n\r\n"
          "[INI_CLIENT_SECTION]\r\nCLIENT_LOCALSERVER_PORT=52201\r\n",
          stdout);
    return 0;
}
