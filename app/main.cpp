#include <cstdio>

int main()
{
    std::puts("Rotwatch: the engine core is built; the game itself comes later.");
    return 0;
}
