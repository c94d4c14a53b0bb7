// The companion program: ends every running copy of the main program at once. It takes no arguments,
// shows and writes nothing, and always ends with exit code 0.
#include "snvoff/ProcessSweep.h"

int main()
{
    EndProcessesNamed(MainProgramName);
    return 0;
}
