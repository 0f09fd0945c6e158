// Bakes the navigation data of every level in a folder ahead of time, one "<level>.nav" file a
// level, stamped with the hash of the geometry it was baked from; the game loads it instead of
// baking at the first load. Run by the build: peekaboo_navbake <assets folder> <output folder>.
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/platform/Assets.h"
#include "game/content/LevelLibrary.h"
#include "game/match/LevelTemplate.h"

int main(int argc, char** argv) {
    using namespace peekaboo;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets folder> <output folder>\n", argv[0]);
        return 2;
    }
    Assets::SetRoots({argv[1]});
    const std::filesystem::path out = argv[2];
    int failures = 0;
    int baked = 0;
    for (const LevelFile& file : LevelLibrary::LoadFolder(LevelLibrary::DefaultFolder())) {
        const NavMeshBuilder builder = LevelTemplate::NavigationInput(file);
        const auto data = builder.Build();
        const auto path = LevelTemplate::BakedNavMeshPath(out, file);
        if (!data || !NavMeshFile::Write(path, *data, builder.InputHash())) {
            Log::Error("{}: the navigation data could not be baked to {}", file.fileName, path.string());
            ++failures;
            continue;
        }
        ++baked;
    }
    Log::Info("Baked the navigation data of {} levels into {}", baked, out.string());
    return failures == 0 ? 0 : 1;
}
