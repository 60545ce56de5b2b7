/* What the C loops that walk a tree share: which entries they take, and the
 * names of a folder read before any of them is renamed (renaming while
 * reading a folder could meet a name twice). */
#pragma once
#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

static int is_dot_entry(const char* name)
{
    return name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2]));
}

static int is_mp3(const char* name)
{
    const size_t n = strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".mp3") == 0;
}

/* The entries of dir but "." and ".."; *dirs receives, for each, whether it
 * is a folder. Both arrays and the names are the caller's to free. */
static char** read_entries(DIR* dir, unsigned char** dirs, size_t* count)
{
    char** names = NULL;
    size_t room = 0;
    struct dirent* e;
    *count = 0;
    *dirs = NULL;
    while ((e = readdir(dir))) {
        if (is_dot_entry(e->d_name))
            continue;
        if (*count == room) {
            room = room ? 2 * room : 16;
            names = realloc(names, room * sizeof *names);
            *dirs = realloc(*dirs, room);
        }
        (*dirs)[*count] = e->d_type == DT_DIR;
        names[(*count)++] = strdup(e->d_name);
    }
    return names;
}
