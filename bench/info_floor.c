/* The floor for stream information: open each file named on the command
 * line, read its first frame header, close it. Prints how many files began
 * with a frame sync. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    int synced = 0;
    unsigned char h[4];
    for (int i = 1; i < argc; ++i) {
        const int fd = open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (read(fd, h, 4) == 4 && h[0] == 0xFF && (h[1] & 0xE0) == 0xE0)
            ++synced;
        close(fd);
    }
    printf("%d\n", synced);
    return 0;
}
