/* What the C loops that walk a tree share: which entries they take, the
 * names of a folder read before any of them is renamed (renaming while
 * reading a folder could meet a name twice), and the walk over the folders
 * named on the command line. */
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

static int is_dot_entry(const char* name)
{
    return name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2]));
}

static int is_mp3(const char* name)
{
    const size_t n = strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".mp3") == 0;
}

/* The entries of a folder but "." and "..", each with whether it is a folder. */
struct entries {
    DIR* dir;
    char** names;
    unsigned char* isDir;
    size_t count;
};

/* Reads the folder behind dirfd, which it takes over; 0 when it cannot. */
static int open_entries(int dirfd, struct entries* out)
{
    size_t room = 0;
    struct dirent* e;
    memset(out, 0, sizeof *out);
    out->dir = fdopendir(dirfd);
    if (!out->dir) {
        close(dirfd);
        return 0;
    }
    while ((e = readdir(out->dir))) {
        if (is_dot_entry(e->d_name))
            continue;
        if (out->count == room) {
            room = room ? 2 * room : 16;
            out->names = realloc(out->names, room * sizeof *out->names);
            out->isDir = realloc(out->isDir, room);
        }
        out->isDir[out->count] = e->d_type == DT_DIR;
        out->names[out->count++] = strdup(e->d_name);
    }
    return 1;
}

static void close_entries(struct entries* e)
{
    for (size_t i = 0; i < e->count; ++i)
        free(e->names[i]);
    free(e->names);
    free(e->isDir);
    closedir(e->dir);
}

/* walk(descriptor) for each folder named from argv[first] on. */
static void walk_arguments(int argc, char** argv, int first, void (*walk)(int))
{
    for (int i = first; i < argc; ++i) {
        const int fd = open(argv[i], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            walk(fd);
    }
}

/* The record written ahead of each change, as a batch that can be undone
 * must: when FLOOR_RECORD names a file, every change first appends one line
 * to it with one write, and a failed write stops the change. The line holds
 * what the caller gives (names, not full paths, so it is shorter than a real
 * record); without FLOOR_RECORD nothing is written and every change goes. */
static int record_fd = -2; /* -2: not looked up yet; -1: no record kept */

static int recording(void)
{
    if (record_fd == -2) {
        const char* path = getenv("FLOOR_RECORD");
        record_fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
        if (path && record_fd < 0) {
            perror(path);
            exit(1);
        }
    }
    return record_fd >= 0;
}

static int record_ahead(const char* a, const char* b)
{
    char line[1024];
    if (!recording())
        return 1;
    const int n = snprintf(line, sizeof line, "%s\t%s\r\n", a, b);
    return n > 0 && (size_t)n < sizeof line && write(record_fd, line, (size_t)n) == n;
}
