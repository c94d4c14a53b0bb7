// A child for the companion program's tests: does nothing for a minute, so that a copy the test loses
// track of still ends by itself.
#include <chrono>
#include <thread>

int main()
{
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
}
