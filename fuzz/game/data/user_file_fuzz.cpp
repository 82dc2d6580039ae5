/*
 * Checks that any input the decoder accepts survives an encode and a second decode, then runs the
 * same bytes through the reader that takes a path.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <unistd.h>

#include "game/data/dkUserFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("rotwatch-user-file-fuzz-" + std::to_string(::getpid()) + ".dat"))
            .string();
    static const std::string key = "0123456789abcdef";

    const std::span<const std::uint8_t> bytes(data, size);
    int plainLength = -1;
    if (const auto text = dkDecodeUserFile(bytes, key, &plainLength)) {
        // Whatever decodes must encode back to a file that decodes the same.
        dkIv iv{};
        // Reads iv.size() bytes from the input, so it relies on a successful decode implying at
        // least that many.
        std::copy_n(data, iv.size(), iv.begin());
        const auto again = dkEncodeUserFile(*text, key, iv);
        // Compares optionals, so a second decode that fails counts as a mismatch too.
        if (!again || dkDecodeUserFile(*again, key) != text) {
            __builtin_trap();
        }
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)dkReadUserFile(path, key);
    return 0;
}
