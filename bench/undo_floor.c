/* The floor for undoing a rename batch: read the undo log, take the pairs
 * behind its last batch header (old path, new path, CR LF lines), rename
 * each new path back to its old one with renameat2(RENAME_NOREPLACE), newest
 * first, and cut the batch off the log with ftruncate. Prints how many
 * renames succeeded.
 * Usage: undo_floor LOG */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int fd = open(argv[1], O_RDWR);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return 1;
    char* log = malloc((size_t)st.st_size + 1);
    if (!log || pread(fd, log, (size_t)st.st_size, 0) != st.st_size)
        return 1;
    log[st.st_size] = 0;
    size_t header = 0;
    for (size_t i = 0; i < (size_t)st.st_size; ++i)
        if ((i == 0 || log[i - 1] == '\n') && log[i] == '[')
            header = i;
    char** lines = NULL;
    size_t count = 0, room = 0;
    for (char* p = strchr(log + header, '\n'); p && p[1]; p = strchr(p + 1, '\n')) {
        if (count == room) {
            room = room ? 2 * room : 1024;
            lines = realloc(lines, room * sizeof *lines);
        }
        lines[count++] = p + 1;
    }
    for (size_t i = 0; i < count; ++i) {
        char* end = strchr(lines[i], '\n');
        if (end) {
            *end = 0;
            if (end > lines[i] && end[-1] == '\r')
                end[-1] = 0;
        }
    }
    long done = 0;
    for (size_t pair = count / 2; pair-- > 0;)
        if (renameat2(AT_FDCWD, lines[2 * pair + 1], AT_FDCWD, lines[2 * pair], RENAME_NOREPLACE) == 0)
            ++done;
    if (ftruncate(fd, (off_t)header) != 0)
        return 1;
    printf("%ld\n", done);
    return 0;
}
