// Parses elements with more and more attributes and prints the parse time per kilobyte of
// text beside that of the smallest element: the ratio stays near 1 while parsing grows
// with the size of the file, and grows with the count when a step is quadratic.
//
//   core_xml_benchmark [ROUNDS]
//
// Each figure is the best of ROUNDS (default 5) parses.
#include "quellax/core/XML.h"
#include "support/Benchmark.h"
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ElementWithAttributes(int count) {
    std::string text = "<?xml version=\"1.0\"?>\n<Pose";
    for (int i = 0; i < count; ++i) text += " joint" + std::to_string(i) + "=\"" + std::to_string(i * 7) + "\"";
    return text + "/>\n";
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    std::printf("%10s %10s %12s %12s %8s\n", "attributes", "KB", "ms", "us per KB", "ratio");
    double reference = 0;
    for (int count : {1000, 4000, 16000, 30000, 64000}) {
        const std::string text = ElementWithAttributes(count);
        bool parsed = true;
        const double seconds = BestTime(rounds, [&] {
            CXML document;
            parsed = parsed && document.ParseString(text.data(), static_cast<u32>(text.size()));
        });
        if (!parsed) {
            std::printf("the element with %d attributes did not parse\n", count);
            return 1;
        }
        const double kilobytes = text.size() / 1024.0;
        const double perKilobyte = seconds * 1e6 / kilobytes;
        if (reference == 0) reference = perKilobyte;
        std::printf("%10d %10.1f %12.3f %12.2f %8.2f\n", count, kilobytes, seconds * 1e3, perKilobyte, perKilobyte / reference);
    }
    return 0;
}
