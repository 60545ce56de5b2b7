/* The floor for a recursive rename batch: a walk of each folder given that
 * renames, in every folder, each "*.mp3" file and then each subfolder whose
 * name holds "_" to the same name with every "_" turned into " ", with one
 * renameat2(RENAME_NOREPLACE) relative to the folder's descriptor. No record
 * is kept. "undo" turns " " back into "_" (for names that hold no "_").
 * Prints how many renames succeeded. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "floor_walk.h"

static int undo;
static long done;

static int wanted(const char* name)
{
    return undo ? strchr(name, ' ') != NULL && strchr(name, '_') == NULL : strchr(name, '_') != NULL;
}

static void renamed(const char* name, char* out)
{
    strcpy(out, name);
    for (char* p = out; *p; ++p)
        if (*p == (undo ? ' ' : '_'))
            *p = undo ? '_' : ' ';
}

static void walk(int dirfd)
{
    DIR* dir = fdopendir(dirfd);
    if (!dir) {
        close(dirfd);
        return;
    }
    unsigned char* isDir;
    size_t count;
    char** names = read_entries(dir, &isDir, &count);
    char target[256];
    /* The files first, then each folder: its contents, then its own name. */
    for (size_t i = 0; i < count; ++i)
        if (!isDir[i] && is_mp3(names[i]) && wanted(names[i])) {
            renamed(names[i], target);
            if (renameat2(dirfd, names[i], dirfd, target, RENAME_NOREPLACE) == 0)
                ++done;
        }
    for (size_t i = 0; i < count; ++i) {
        if (isDir[i]) {
            const int sub = openat(dirfd, names[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0)
                walk(sub);
            if (wanted(names[i])) {
                renamed(names[i], target);
                if (renameat2(dirfd, names[i], dirfd, target, RENAME_NOREPLACE) == 0)
                    ++done;
            }
        }
        free(names[i]);
    }
    free(names);
    free(isDir);
    closedir(dir);
}

int main(int argc, char** argv)
{
    int first = 1;
    if (argc > 1 && strcmp(argv[1], "undo") == 0) {
        undo = 1;
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        const int fd = open(argv[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            walk(fd);
    }
    printf("%ld\n", done);
    return 0;
}
