#include "app/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <optional>
#include <sched.h>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>

void readFontConfigurationBeside()
{
    // Off the start's own core as well: the scheduler may queue the thread there while another
    // core idles, and the start, woken from a wait on the X server, then waits behind it.
    std::optional<cpu_set_t> otherCores;
    cpu_set_t cores;
    const int startCore = sched_getcpu();
    if (startCore >= 0 && sched_getaffinity(0, sizeof cores, &cores) == 0 &&
        CPU_ISSET(startCore, &cores) && CPU_COUNT(&cores) > 1) {
        CPU_CLR(startCore, &cores);
        otherCores = cores;
    }
    try {
        std::thread([otherCores] {
            setpriority(PRIO_PROCESS, gettid(), 19); // this thread's alone
            if (otherCores)
                sched_setaffinity(0, sizeof *otherCores, &*otherCores);
            FcInit(); // the library publishes one configuration however many threads ask at once
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread to spare, the first text reads the configuration.
    }
}

bool isFontInstalled(const char* family)
{
    // A list, unlike a match, takes no alias and no substitute for the family asked for.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool installed = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return installed;
}
