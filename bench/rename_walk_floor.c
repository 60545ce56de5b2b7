/* The floor for a recursive rename batch: a walk of each folder given that
 * renames, in every folder, each "*.mp3" file and then each subfolder whose
 * name holds "_" to the same name with every "_" turned into " ", with one
 * renameat2(RENAME_NOREPLACE) relative to the folder's descriptor. With
 * FLOOR_RECORD set, a record is written ahead of each rename (floor_walk.h).
 * Prints how many renames succeeded. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "floor_walk.h"

static long done;

static int wanted(const char* name)
{
    return strchr(name, '_') != NULL;
}

static void renamed(const char* name, char* out)
{
    strcpy(out, name);
    for (char* p = out; *p; ++p)
        if (*p == '_')
            *p = ' ';
}

static void walk(int dirfd)
{
    struct entries e;
    if (!open_entries(dirfd, &e))
        return;
    char target[256];
    /* The files first, then each folder: its contents, then its own name. */
    for (size_t i = 0; i < e.count; ++i)
        if (!e.isDir[i] && is_mp3(e.names[i]) && wanted(e.names[i])) {
            renamed(e.names[i], target);
            if (record_ahead(e.names[i], target)
                && renameat2(dirfd, e.names[i], dirfd, target, RENAME_NOREPLACE) == 0)
                ++done;
        }
    for (size_t i = 0; i < e.count; ++i) {
        if (!e.isDir[i])
            continue;
        const int sub = openat(dirfd, e.names[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (sub >= 0)
            walk(sub);
        if (wanted(e.names[i])) {
            renamed(e.names[i], target);
            if (record_ahead(e.names[i], target)
                && renameat2(dirfd, e.names[i], dirfd, target, RENAME_NOREPLACE) == 0)
                ++done;
        }
    }
    close_entries(&e);
}

int main(int argc, char** argv)
{
    walk_arguments(argc, argv, 1, walk);
    printf("%ld\n", done);
    return 0;
}
