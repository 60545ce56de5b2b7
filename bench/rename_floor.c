/* The floor for a rename batch and its undo: one renameat2 per file, no
 * record kept. "do" renames each path given to the same path with every "_"
 * of its last component turned into " "; "undo" renames those names back.
 * Prints how many renames succeeded. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const int undo = strcmp(argv[1], "undo") == 0;
    int done = 0;
    char renamed[PATH_MAX];
    for (int i = 2; i < argc; ++i) {
        const size_t n = strlen(argv[i]);
        if (n >= sizeof renamed)
            continue;
        memcpy(renamed, argv[i], n + 1);
        char* name = strrchr(renamed, '/');
        for (char* p = name ? name + 1 : renamed; *p; ++p)
            if (*p == '_')
                *p = ' ';
        const char* from = undo ? renamed : argv[i];
        const char* to = undo ? argv[i] : renamed;
        if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
            ++done;
    }
    printf("%d\n", done);
    return 0;
}
