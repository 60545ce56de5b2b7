/* The floor for tagging from names over a tree: a walk of each folder given
 * that, for every "*.mp3" file named "NN - Artist - Title.mp3", opens it once
 * read-write relative to its folder's descriptor, reads its last 128 bytes
 * with one pread and writes an ID3v1.1 tag (title, artist, track; the rest
 * kept) over them, or behind them when there was none, with one pwrite.
 * With FLOOR_RECORD set, it also does what a tagger that can undo must: it
 * reads the first 10 bytes (is there an ID3v2 tag to keep up to date?) and
 * writes a record of the old tag (in hex) ahead of the write (floor_walk.h).
 * Prints how many files were written. */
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

static void put(char* tag, int offset, const char* text, size_t len, int width)
{
    memset(tag + offset, 0, width);
    memcpy(tag + offset, text, len < (size_t)width ? len : (size_t)width);
}

/* With FLOOR_RECORD: the ID3v2 header looked at and the file's last 128
 * bytes, as they were, recorded in hex. 0 when either failed. */
static int record_old(int fd, const char* name, const char* last)
{
    static const char digits[] = "0123456789abcdef";
    char head[10], old[2 * 128 + 1];
    if (!recording())
        return 1;
    if (pread(fd, head, sizeof head, 0) != sizeof head)
        return 0;
    for (size_t i = 0; i < 128; ++i) {
        old[2 * i] = digits[(unsigned char)last[i] >> 4];
        old[2 * i + 1] = digits[(unsigned char)last[i] & 15];
    }
    old[2 * 128] = 0;
    return record_ahead(name, old);
}

static void tagFile(int dirfd, const char* name)
{
    const char* first = strstr(name, " - ");
    const char* second = first ? strstr(first + 3, " - ") : NULL;
    const char* dot = strrchr(name, '.');
    if (!second || !dot || dot < second)
        return;
    const int fd = openat(dirfd, name, O_RDWR | O_CLOEXEC);
    struct stat st;
    char tag[128];
    if (fd < 0)
        return;
    if (fstat(fd, &st) == 0 && st.st_size >= 128 && pread(fd, tag, 128, st.st_size - 128) == 128
        && record_old(fd, name, tag)) {
        const int had = memcmp(tag, "TAG", 3) == 0;
        if (!had) {
            memset(tag, 0, sizeof tag);
            memcpy(tag, "TAG", 3);
            tag[127] = (char)255;
        }
        put(tag, 3, second + 3, (size_t)(dot - second - 3), 30);
        put(tag, 33, first + 3, (size_t)(second - first - 3), 30);
        tag[125] = 0;
        tag[126] = (char)atoi(name);
        if (pwrite(fd, tag, 128, had ? st.st_size - 128 : st.st_size) == 128)
            ++done;
    }
    close(fd);
}

static void walk(int dirfd)
{
    struct entries e;
    if (!open_entries(dirfd, &e))
        return;
    for (size_t i = 0; i < e.count; ++i) {
        if (e.isDir[i]) {
            const int sub = openat(dirfd, e.names[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0)
                walk(sub);
        } else if (is_mp3(e.names[i])) {
            tagFile(dirfd, e.names[i]);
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
