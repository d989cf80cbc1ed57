/* Preloaded into a run of the program by the start tests: every flock of
   the run fails as on a file system that offers no locks (NFS mounted
   without its lock service, some FUSE file systems), with ENOLCK, or with
   EOPNOTSUPP when REFUSED_FILE_LOCK_ERROR says so. */
#include <errno.h>
#include <stdlib.h>
#include <string.h>

int flock(int descriptor, int operation)
{
    (void)descriptor;
    (void)operation;
    const char* error = getenv("REFUSED_FILE_LOCK_ERROR");
    errno = error && strcmp(error, "EOPNOTSUPP") == 0 ? EOPNOTSUPP : ENOLCK;
    return -1;
}
