// assetgen: makes the game's packaged resources from the manifest.
//
//   assetgen --root DIR [--out DIR] [--only TEXT] [--preview DIR]
//
// --root is the source tree (it reads tools/assets.manifest and tools/texts.txt); --out is where
// the files go (DIR/Resources by default); --only makes only the items whose name contains TEXT;
// --preview also composites the screens into PNGs in the given directory.
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "Art.h"
#include "Canvas.h"
#include "Generators.h"
#include "Manifest.h"

using namespace assetgen;

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Returns 2 for a bad command line, which keeps it apart from the 1 used for failed work.
int usage() {
    std::fprintf(stderr, "usage: assetgen --root DIR [--out DIR] [--only TEXT] [--preview DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, out, only, preview;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference and moves it on, so the loop does not read the value as an
        // option. Returns false when the option is the last argument.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        if (a == "--root") {
            if (!next(root)) return usage();
        } else if (a == "--out") {
            if (!next(out)) return usage();
        } else if (a == "--only") {
            if (!next(only)) return usage();
        } else if (a == "--preview") {
            if (!next(preview)) return usage();
        } else
            return usage();
    }
    if (root.empty()) return usage();
    // Stays the source tree's folder even when --out points elsewhere; hand-written files and the
    // stray check use it.
    const std::string resources = root + "/Resources";
    if (out.empty()) out = resources;
    ::mkdir(out.c_str(), 0755);

    Manifest manifest;
    if (!manifest.load(root + "/tools/assets.manifest")) return 1;

    // Must be a writable array: mkdtemp replaces the X's in place, and work points into it.
    char workTemplate[] = "/tmp/assetgen.XXXXXX";
    const char* work = ::mkdtemp(workTemplate);
    if (!work) {
        std::perror("mkdtemp");
        return 1;
    }

    int failures = 0, made = 0;
    std::set<std::string> names;
    bool skeletonDone = false;
    for (const Item& item : manifest.items()) {
        // Recorded before the --only filter and whatever the outcome, so a failed item is not also
        // reported as a stray.
        names.insert(item.name);
        // A plain substring match; skipped items count neither as made nor as failed.
        if (!only.empty() && item.name.find(only) == std::string::npos) continue;
        const Row& row = *item.row;
        const std::string path = out + "/" + item.name;
        bool ok = true;
        if (row.kind == "authored") {
            // Written by hand and committed; the generator only checks that it is there.
            ok = exists(resources + "/" + item.name);
            // With the default output folder the file is already in place, and cp refuses to copy
            // a file onto itself.
            if (ok && out != resources)
                ok = std::system(("cp " + shellQuote(resources + "/" + item.name) + " " + shellQuote(path)).c_str()) ==
                     0;
            if (!ok) std::fprintf(stderr, "%s: hand-written file missing\n", item.name.c_str());
        } else if (row.kind.rfind("sound.", 0) == 0) {
            ok = makeSound(item, path, work);
        } else if (row.kind == "texts") {
            ok = makeTexts(root + "/" + row.param("source", "tools/texts.txt"), path);
        } else if (row.kind == "hairconfig") {
            // The second file goes to the source tree's tools folder whatever --out says, and is
            // written after the plist succeeds.
            ok = makeHairConfig(path) && writeDefaultHairTable(root + "/tools/default_hair_table.txt");
        } else if (row.kind.rfind("skeleton.", 0) == 0) {
            // Takes the output folder and not the item's path, and runs at most once: the first
            // skeleton item that passes the filter triggers it.
            if (!skeletonDone) ok = makeSkeleton(item, out);
            skeletonDone = true;
        } else {
            // Any kind not handled above is taken as a picture and needs a registered painter.
            const Painter* painter = findPainter(row.kind);
            if (!painter) {
                std::fprintf(stderr, "manifest line %d: no painter for kind '%s'\n", row.line, row.kind.c_str());
                ok = false;
            } else if (row.width <= 0 || row.height <= 0) {
                // Checked before the canvas is built, so a row without a size is reported with its
                // manifest line.
                std::fprintf(stderr, "manifest line %d: a picture needs a size\n", row.line);
                ok = false;
            } else {
                Canvas canvas(row.width, row.height);
                (*painter)(canvas, item);
                ok = canvas.savePng(path);
            }
        }
        // A failure is counted and the loop goes on, so one run reports every item that fails.
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", item.name.c_str());
            ++failures;
        } else {
            ++made;
        }
    }
    // Has to wait until the loop is over, since makeSound is given this folder for each sound.
    std::system(("rm -rf " + shellQuote(work)).c_str());

    // Files in the resource folder that no row names are strays: report them.
    if (only.empty()) {
        // Skipped quietly if the folder cannot be opened. Strays are warnings and do not change
        // the exit status.
        if (DIR* d = ::opendir(resources.c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string n = e->d_name;
                if (n == "." || n == "..") continue;
                if (!names.count(n))
                    std::fprintf(stderr, "warning: %s is in Resources but not in the manifest\n", n.c_str());
            }
            ::closedir(d);
        }
    }
    if (!preview.empty()) {
        ::mkdir(preview.c_str(), 0755);
        // Runs after the loop because it is given the output folder the items were written to. A
        // failure adds one to the failed count, though no item failed.
        if (!makePreviews(out, preview)) ++failures;
    }
    std::printf("assetgen: %d made, %d failed\n", made, failures);
    return failures ? 1 : 0;
}
