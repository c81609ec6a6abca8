// clock.cpp (Windows): the performance counter, and sleeps to a point on it
// on a high-resolution waitable timer.
#include "platform/clock.h"
#include "platform/win/counter_nanos.h"
#include <stdlib.h>
#include <windows.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

long long counter_nanos(long long count, long long frequency) {
   // In two parts, so that a long uptime cannot overflow.
   return count / frequency * NANOS_PER_SECOND + count % frequency * NANOS_PER_SECOND / frequency;
}

long long steady_nanos() {
   static LARGE_INTEGER frequency;
   if (!frequency.QuadPart)
      QueryPerformanceFrequency(&frequency);
   LARGE_INTEGER count;
   QueryPerformanceCounter(&count);
   return counter_nanos(count.QuadPart, frequency.QuadPart);
}

static void end_timer_period() {
   timeEndPeriod(1);
}

// A high-resolution timer where the system has one (Windows 10 1803 on);
// elsewhere an ordinary one, with the scheduler's period set to 1 ms.
static HANDLE open_timer() {
   static HANDLE timer;
   static bool opened;
   if (opened)
      return timer;
   opened = true;
   timer =
       CreateWaitableTimerExW(NULL, NULL, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
   if (!timer) {
      if (timeBeginPeriod(1) == TIMERR_NOERROR)
         atexit(end_timer_period);
      timer = CreateWaitableTimerW(NULL, FALSE, NULL);
   }
   return timer;
}

void sleep_until_nanos(long long due) {
   long long left = due - steady_nanos();
   if (left <= 0)
      return;
   HANDLE timer = open_timer();
   // The time left in 100 ns units, negative for a relative due time.
   LARGE_INTEGER wait;
   wait.QuadPart = -((left + 99) / 100);
   if (timer && SetWaitableTimer(timer, &wait, 0, NULL, NULL, FALSE))
      WaitForSingleObject(timer, INFINITE);
   else
      Sleep((DWORD)((left + 999999) / 1000000));
}
