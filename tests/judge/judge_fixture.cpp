// A program that does exactly as it is told, for tests/judge.cmake to judge:
//   judge_fixture STATUS [LINE...]  prints each line, then exits with STATUS, or aborts if it
//                                   is "abort"
//   judge_fixture --whole ARGUMENT  passes only if ARGUMENT arrived whole, its ";" included

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--whole") == 0) {
        if (argc == 3 && std::strchr(argv[2], ';')) {
            std::puts("Totals: 1 passed, 0 failed, 0 skipped, 0 blacklisted, 0ms");
            return EXIT_SUCCESS;
        }
        std::printf("FAIL!  : the argument arrived as %d arguments\n", argc - 2);
        return EXIT_FAILURE;
    }
    if (argc < 2)
        return 2;
    for (int i = 2; i < argc; ++i)
        std::puts(argv[i]);
    std::fflush(stdout);
    if (std::strcmp(argv[1], "abort") == 0)
        std::abort();
    return std::atoi(argv[1]);
}
