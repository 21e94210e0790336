/* The module's Windows helper, run under Wine in the module's prefix.
 *
 *   brook-wine registry
 *     Reads and writes registry values through Wine's own registry calls, one request per
 *     line on standard input, one answer per line on standard output. While a wineserver runs
 *     it holds the registry and writes the files back later, so the module goes through here
 *     instead of the files. Texts travel as hex of their UTF-8 bytes ("-" when empty), data
 *     as hex of its bytes as stored:
 *       get  ROOT KEY NAME            -> "value TYPE DATA" or "none"
 *       key  ROOT KEY                 -> "yes" or "no"
 *       create ROOT KEY               -> "ok" or "error CODE"
 *       set  ROOT KEY NAME TYPE DATA  -> "ok" or "error CODE"
 *     ROOT is HKLM or HKCU. The helper ends when its input ends.
 *
 *   brook-wine start SHOW FOLDER PROGRAM COMMANDLINE
 *     Starts PROGRAM with COMMANDLINE as it stands, in FOLDER, its window shown as SHOW (the
 *     ShowWindow number: 0 hidden, 1 normal, 2 minimised, ...), and does not wait for it.
 */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum { kLongestLine = 1 << 20 };

static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/* Decodes hex (or "-") into a new buffer; its length in *size. NULL when malformed. */
static BYTE* FromHex(const char* text, DWORD* size) {
    size_t length = strcmp(text, "-") == 0 ? 0 : strlen(text);
    if (length % 2 != 0) return NULL;
    BYTE* bytes = malloc(length / 2 + 2);
    if (!bytes) return NULL;
    for (size_t i = 0; i < length; i += 2) {
        int high = HexValue(text[i]);
        int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            free(bytes);
            return NULL;
        }
        bytes[i / 2] = (BYTE)(high * 16 + low);
    }
    bytes[length / 2] = 0;
    bytes[length / 2 + 1] = 0;
    *size = (DWORD)(length / 2);
    return bytes;
}

static void PrintHex(const BYTE* bytes, DWORD size) {
    if (size == 0) {
        fputs("-", stdout);
        return;
    }
    for (DWORD i = 0; i < size; ++i) printf("%02x", bytes[i]);
}

/* UTF-8 hex to a new UTF-16 text. */
static WCHAR* WideFromHex(const char* text) {
    DWORD size = 0;
    BYTE* utf8 = FromHex(text, &size);
    if (!utf8) return NULL;
    int units = MultiByteToWideChar(CP_UTF8, 0, (const char*)utf8, (int)size, NULL, 0);
    WCHAR* wide = malloc(((size_t)units + 1) * sizeof(WCHAR));
    if (wide) {
        MultiByteToWideChar(CP_UTF8, 0, (const char*)utf8, (int)size, wide, units);
        wide[units] = 0;
    }
    free(utf8);
    return wide;
}

static int RootOf(const char* name, HKEY* root) {
    if (strcmp(name, "HKLM") == 0) {
        *root = HKEY_LOCAL_MACHINE;
        return 1;
    }
    if (strcmp(name, "HKCU") == 0) {
        *root = HKEY_CURRENT_USER;
        return 1;
    }
    return 0;
}

static void Get(HKEY root, const WCHAR* key, const WCHAR* name) {
    HKEY handle;
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
        puts("none");
        return;
    }
    DWORD type = 0;
    DWORD size = 0;
    LONG status = RegQueryValueExW(handle, name, NULL, &type, NULL, &size);
    BYTE* data = status == ERROR_SUCCESS ? malloc(size + 1) : NULL;
    if (data) status = RegQueryValueExW(handle, name, NULL, &type, data, &size);
    RegCloseKey(handle);
    if (!data || status != ERROR_SUCCESS) {
        puts("none");
    } else {
        printf("value %lu ", (unsigned long)type);
        PrintHex(data, size);
        putchar('\n');
    }
    free(data);
}

static void KeyExists(HKEY root, const WCHAR* key) {
    HKEY handle;
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE, &handle) == ERROR_SUCCESS) {
        RegCloseKey(handle);
        puts("yes");
    } else {
        puts("no");
    }
}

static void Answer(LONG status) {
    if (status == ERROR_SUCCESS) {
        puts("ok");
    } else {
        printf("error %ld\n", status);
    }
}

static void Create(HKEY root, const WCHAR* key) {
    HKEY handle;
    LONG status = RegCreateKeyExW(root, key, 0, NULL, 0, KEY_WRITE, NULL, &handle, NULL);
    if (status == ERROR_SUCCESS) RegCloseKey(handle);
    Answer(status);
}

static void Set(HKEY root, const WCHAR* key, const WCHAR* name, DWORD type, const char* dataHex) {
    DWORD size = 0;
    BYTE* data = FromHex(dataHex, &size);
    if (!data) {
        Answer(ERROR_INVALID_DATA);
        return;
    }
    HKEY handle;
    LONG status = RegOpenKeyExW(root, key, 0, KEY_SET_VALUE, &handle);
    if (status == ERROR_SUCCESS) {
        status = RegSetValueExW(handle, name, 0, type, data, size);
        RegCloseKey(handle);
    }
    free(data);
    Answer(status);
}

/* One request; the words are split at blanks and none is longer than the line. */
static void Serve(char* line) {
    char* words[6] = {0};
    int count = 0;
    for (char* word = strtok(line, " \r\n"); word && count < 6; word = strtok(NULL, " \r\n")) {
        words[count++] = word;
    }
    HKEY root;
    if (count < 3 || !RootOf(words[1], &root)) {
        puts("error 87");
        return;
    }
    WCHAR* key = WideFromHex(words[2]);
    WCHAR* name = count > 3 ? WideFromHex(words[3]) : NULL;
    if (!key || (count > 3 && !name)) {
        puts("error 87");
    } else if (strcmp(words[0], "get") == 0 && count == 4) {
        Get(root, key, name);
    } else if (strcmp(words[0], "key") == 0 && count == 3) {
        KeyExists(root, key);
    } else if (strcmp(words[0], "create") == 0 && count == 3) {
        Create(root, key);
    } else if (strcmp(words[0], "set") == 0 && count == 6) {
        Set(root, key, name, (DWORD)strtoul(words[4], NULL, 10), words[5]);
    } else {
        puts("error 87");
    }
    free(key);
    free(name);
}

static int Registry(void) {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    char* line = malloc(kLongestLine);
    if (!line) return 1;
    while (fgets(line, kLongestLine, stdin)) {
        Serve(line);
        fflush(stdout);
    }
    free(line);
    return 0;
}

static int Start(int argc, WCHAR** argv) {
    if (argc != 6) {
        fputs("usage: brook-wine start SHOW FOLDER PROGRAM COMMANDLINE\n", stderr);
        return 2;
    }
    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = (WORD)wcstoul(argv[2], NULL, 10);
    PROCESS_INFORMATION process = {0};
    /* CreateProcess may write into the command line. */
    WCHAR* commandLine = _wcsdup(argv[5]);
    if (!commandLine) return 1;
    BOOL started = CreateProcessW(argv[4], commandLine, NULL, NULL, FALSE, 0, NULL, argv[3],
                                  &startup, &process);
    free(commandLine);
    if (!started) {
        fprintf(stderr, "brook-wine: cannot start %ls: error %lu\n", argv[4], GetLastError());
        return 1;
    }
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
    return 0;
}

int main(void) {
    int argc = 0;
    WCHAR** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return 1;
    if (argc == 2 && wcscmp(argv[1], L"registry") == 0) return Registry();
    if (argc >= 2 && wcscmp(argv[1], L"start") == 0) return Start(argc, argv);
    fputs("usage: brook-wine registry | start SHOW FOLDER PROGRAM COMMANDLINE\n", stderr);
    return 2;
}
