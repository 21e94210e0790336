/* A Windows program that reads and writes registry values with the Windows calls, so the
 * tests can see the registry as Windows programs under Wine see it.
 *   regtool get HKLM|HKCU KEY NAME        prints the string or number, or "(none)"
 *   regtool set HKLM|HKCU KEY NAME TEXT   stores TEXT as a string                        */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static HKEY Root(const char* name) {
    return strcmp(name, "HKLM") == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

int main(int argc, char** argv) {
    if (argc == 5 && strcmp(argv[1], "get") == 0) {
        HKEY key;
        if (RegOpenKeyExA(Root(argv[2]), argv[3], 0, KEY_READ, &key) != ERROR_SUCCESS) {
            puts("(none)");
            return 0;
        }
        char data[4096];
        DWORD type = 0;
        DWORD size = sizeof data - 1;
        LONG status = RegQueryValueExA(key, argv[4], NULL, &type, (BYTE*)data, &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS) {
            puts("(none)");
        } else if (type == REG_DWORD) {
            printf("dword:%08lx\n", *(DWORD*)data);
        } else {
            data[size] = 0;
            puts(data);
        }
        return 0;
    }
    if (argc == 6 && strcmp(argv[1], "set") == 0) {
        HKEY key;
        if (RegCreateKeyExA(Root(argv[2]), argv[3], 0, NULL, 0, KEY_WRITE, NULL, &key, NULL) !=
            ERROR_SUCCESS) {
            return 1;
        }
        LONG status = RegSetValueExA(key, argv[4], 0, REG_SZ, (const BYTE*)argv[5],
                                     (DWORD)strlen(argv[5]) + 1);
        RegCloseKey(key);
        return status == ERROR_SUCCESS ? 0 : 1;
    }
    fputs("usage: regtool get ROOT KEY NAME | set ROOT KEY NAME TEXT\n", stderr);
    return 2;
}
