// file_snapshot.cpp (Windows): data.dat held open with writing, replacing and deleting shut out.
//
// Windows lets nobody write to, rename over or delete a file that is open
// without FILE_SHARE_WRITE and FILE_SHARE_DELETE, so the file itself serves
// as the copy while the snapshot holds it; the library opens it by name for
// reading, which that sharing allows.
#include "platform/file_snapshot.h"
#include <windows.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

static int errno_of(DWORD error) {
   switch (error) {
   case ERROR_FILE_NOT_FOUND:
   case ERROR_PATH_NOT_FOUND:
   case ERROR_INVALID_NAME:
      return ENOENT;
   case ERROR_ACCESS_DENIED:
   case ERROR_SHARING_VIOLATION:
   case ERROR_LOCK_VIOLATION:
      return EACCES;
   case ERROR_NOT_ENOUGH_MEMORY:
   case ERROR_OUTOFMEMORY:
      return ENOMEM;
   default:
      return EIO;
   }
}

int file_snapshot_take(FILE_SNAPSHOT *snapshot, const char *filename, long limit) {
   snapshot->name[0] = 0;
   snapshot->handle = -1;
   snapshot->size = 0;
   if (strlen(filename) >= sizeof snapshot->name)
      return ENAMETOOLONG;
   DWORD attributes = GetFileAttributesA(filename);
   if (attributes == INVALID_FILE_ATTRIBUTES)
      return errno_of(GetLastError());
   if (attributes & FILE_ATTRIBUTE_DIRECTORY)
      return SNAPSHOT_NOT_REGULAR;
   HANDLE file = CreateFileA(filename, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, NULL);
   if (file == INVALID_HANDLE_VALUE)
      return errno_of(GetLastError());
   LARGE_INTEGER size;
   if (GetFileType(file) != FILE_TYPE_DISK) {
      CloseHandle(file);
      return SNAPSHOT_NOT_REGULAR;
   }
   if (!GetFileSizeEx(file, &size)) {
      DWORD error = GetLastError();
      CloseHandle(file);
      return errno_of(error);
   }
   if (size.QuadPart > limit) {
      CloseHandle(file);
      return SNAPSHOT_TOO_LARGE;
   }
   snapshot->handle = (intptr_t)file;
   snapshot->size = (long)size.QuadPart;
   snprintf(snapshot->name, sizeof snapshot->name, "%s", filename);
   return SNAPSHOT_OK;
}

void file_snapshot_drop(FILE_SNAPSHOT *snapshot) {
   // The record both systems share holds the handle as an integer.
   if (snapshot->handle != -1)
      CloseHandle((HANDLE)snapshot->handle); // NOLINT(performance-no-int-to-ptr)
   snapshot->handle = -1;
   snapshot->name[0] = 0;
}
