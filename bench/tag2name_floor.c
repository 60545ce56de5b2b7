/* The floor for renaming from tags: for each file, read its ID3v1 tag and
 * rename it in its own folder to "TT - Artist - Title.mp3", nothing else. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void field(char* out, const char* tag, int width)
{
    memcpy(out, tag, width);
    out[width] = 0;
    for (int i = width - 1; i >= 0 && (out[i] == 0 || out[i] == ' '); --i)
        out[i] = 0;
}

int main(int argc, char** argv)
{
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        int fd = open(argv[i], O_RDONLY);
        struct stat st;
        char tag[128], title[31], artist[31], target[4096];
        if (fd < 0 || fstat(fd, &st) != 0 || st.st_size < 128 || pread(fd, tag, 128, st.st_size - 128) != 128) {
            failed = 1;
            if (fd >= 0)
                close(fd);
            continue;
        }
        close(fd);
        field(title, tag + 3, 30);
        field(artist, tag + 33, 30);
        const char* slash = strrchr(argv[i], '/');
        int dirlen = slash ? (int)(slash - argv[i] + 1) : 0;
        snprintf(target, sizeof target, "%.*s%02u - %s - %s.mp3", dirlen, argv[i], (unsigned char)tag[126], artist, title);
        if (rename(argv[i], target) != 0)
            failed = 1;
    }
    return failed;
}
