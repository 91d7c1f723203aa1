#include <cstdio>

int main() {
    std::puts("Sudsy: the hosts are not built yet.");
    return 0;
}
