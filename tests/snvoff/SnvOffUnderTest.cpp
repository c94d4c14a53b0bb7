// The companion program's sweep with the name to end given as the one argument. The shipped program only
// ever ends "SNV", so running it in a test could end the developer's own copies, or the single-instance
// tests' probe named SNV running in parallel; the test gives this build a name that only its own children
// carry.
#include "snvoff/ProcessSweep.h"

int main(int argc, char *argv[])
{
    if (argc == 2)
        EndProcessesNamed(argv[1]);
    return 0;
}
