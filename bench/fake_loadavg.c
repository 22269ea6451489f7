/* A load average that does not tell the truth, for the thread benchmarks: getloadavg() answers
   FAKE_LOADAVG (a number) for every one of its values. Preloaded with LD_PRELOAD. */
#include <stdlib.h>

int getloadavg(double loadavg[], int nelem) {
  const char* text = getenv("FAKE_LOADAVG");
  const double load = text != NULL ? atof(text) : 0.0;
  for (int i = 0; i < nelem; ++i) loadavg[i] = load;
  return nelem;
}
