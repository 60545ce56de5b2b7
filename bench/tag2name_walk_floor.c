/* The floor for renaming from tags over a tree: a walk of each folder given
 * that, for every "*.mp3" file, opens it relative to its folder's
 * descriptor, reads its ID3v1 tag with one pread, closes it and renames it
 * in its folder to "TT - Artist - Title.mp3" with renameat2(RENAME_NOREPLACE).
 * With FLOOR_RECORD set, a record is written ahead of each rename
 * (floor_walk.h). Prints how many renames succeeded. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "floor_walk.h"

static long done;

static void field(char* out, const char* tag, int width)
{
    memcpy(out, tag, width);
    out[width] = 0;
    for (int i = width - 1; i >= 0 && (out[i] == 0 || out[i] == ' '); --i)
        out[i] = 0;
}

static void walk(int dirfd)
{
    struct entries e;
    if (!open_entries(dirfd, &e))
        return;
    for (size_t i = 0; i < e.count; ++i) {
        const int fd = openat(dirfd, e.names[i], O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0)
            continue;
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            walk(fd);
            continue;
        }
        char tag[128], title[31], artist[31], target[256];
        const int ok = is_mp3(e.names[i]) && st.st_size >= 128 && pread(fd, tag, 128, st.st_size - 128) == 128
                       && !memcmp(tag, "TAG", 3);
        close(fd);
        if (!ok)
            continue;
        field(title, tag + 3, 30);
        field(artist, tag + 33, 30);
        snprintf(target, sizeof target, "%02u - %s - %s.mp3", (unsigned char)tag[126], artist, title);
        if (record_ahead(e.names[i], target) && renameat2(dirfd, e.names[i], dirfd, target, RENAME_NOREPLACE) == 0)
            ++done;
    }
    close_entries(&e);
}

int main(int argc, char** argv)
{
    walk_arguments(argc, argv, 1, walk);
    printf("%ld\n", done);
    return 0;
}
