#pragma once

namespace content {

class PackWriter;

/// Every generator module, in the order they run. A module is one function
/// `void generate<Name>(PackWriter&)` in its own folder; adding one is one
/// line here. Modules write disjoint files and read nothing back, so the order
/// only decides the order of error messages.
#define ROTWATCH_CONTENT_MODULES(X) \
    X(Tables)                       \
    X(Texts)                        \
    X(Stages)                       \
    X(StagePictures)                \
    X(Waves)                        \
    X(Sounds)                       \
    X(Layouts)                      \
    X(Armatures)                    \
    X(Sheets)                       \
    X(Fonts)                        \
    X(UiPictures)

#define ROTWATCH_DECLARE_CONTENT_MODULE(name) void generate##name(PackWriter& pack);
ROTWATCH_CONTENT_MODULES(ROTWATCH_DECLARE_CONTENT_MODULE)
#undef ROTWATCH_DECLARE_CONTENT_MODULE

struct ContentModule {
    const char* name;
    void (*generate)(PackWriter& pack);
};

/// The modules above, in order.
#define ROTWATCH_LIST_CONTENT_MODULE(name) ContentModule{#name, &generate##name},
inline constexpr ContentModule kContentModules[] = {
    ROTWATCH_CONTENT_MODULES(ROTWATCH_LIST_CONTENT_MODULE)};
#undef ROTWATCH_LIST_CONTENT_MODULE

/// Runs every module into `pack`; false when any of them reported a fault.
bool generatePack(PackWriter& pack);

}  // namespace content
