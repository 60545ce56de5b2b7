/* The floor for reading tags: open each file named on the command line, read
 * its last 128 bytes, close it. Prints how many files had "TAG" there. */
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    int tagged = 0;
    char buf[128];
    for (int i = 1; i < argc; ++i) {
        FILE* f = fopen(argv[i], "rb");
        if (!f)
            continue;
        if (fseek(f, -128, SEEK_END) == 0 && fread(buf, 1, 128, f) == 128 && memcmp(buf, "TAG", 3) == 0)
            ++tagged;
        fclose(f);
    }
    printf("%d\n", tagged);
    return 0;
}
