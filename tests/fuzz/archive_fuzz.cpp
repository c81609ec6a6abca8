// archive_fuzz.cpp: libFuzzer target: any bytes as data.dat go through the check, and only what
// passes is loaded.
#include "settings.h"
#include "shell/archive.h"
#include <allegro.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static char path[] = "/tmp/tolvane-fuzz-XXXXXX";

static void remove_input() {
   unlink(path);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
   install_allegro(SYSTEM_NONE, &errno, atexit);
   int fd = mkstemp(path);
   if (fd < 0) {
      perror("mkstemp");
      abort();
   }
   close(fd);
   atexit(remove_input);
   return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
   FILE *f = fopen(path, "wb");
   if (!f || fwrite(data, 1, size, f) != size || fclose(f) != 0)
      abort();
   // archive_load hands the file to load_datafile only after its check
   // has passed it.
   packfile_password(TOLVANE_PASSWORD);
   DATAFILE *datafile = archive_load(path, NULL);
   if (datafile)
      unload_datafile(datafile);
   packfile_password(NULL);
   return 0;
}
