// The emulated browser's fixed identity: the navigator texts, the MIME types, the plug-ins with the
// MIME types each carries, and the screen numbers. The native lists are built from these rows.
#pragma once

#include <cstddef>

namespace WebCore {
namespace BrowserIdentity {

// Adjacent literals are joined with nothing between them, so the space that ends the first line is
// part of the text. The length check further down catches an accidental change in spacing.
inline constexpr char kUserAgent[] =
    "Mozilla/4.0 Mozilla/5.0 (compatible; MSIE 8.0; MSIE 9.0; MSIE 10.0; Windows NT 5.1; Trident/4.0; "
    "Trident/5.0; Trident/6.0) Gecko   firefox/3.6.10 firefox/4.0.10 firefox/5.0.10  firefox/6.0.10";
inline constexpr char kAppName[] = "Microsoft Internet Explorer";
inline constexpr char kAppCodeName[] = "Mozilla";
inline constexpr char kPlatform[] = "Win32";
inline constexpr char kProduct[] = "Gecko";
inline constexpr char kProductSub[] = "20030107";
inline constexpr char kVendor[] = "Apple Computer, Inc.";
inline constexpr char kLanguage[] = "ENG";

struct MimeTypeRow {
    const char* type;
    const char* suffixes;
    const char* description;
};

// The order of these rows matters, because plug-ins refer to them by position. Inserting a row in
// the middle shifts the later ones, and the checks below would still pass as long as the positions
// exist.
inline constexpr MimeTypeRow kMimeTypes[] = {
    {"application/x-shockwave-flash", "swf", "Adobe Flash movie"},
    {"application/pdf", "pdf", "Portable Document Format"},
    {"application/x-java-applet", "", "Java Applet"},
    {"application/x-silverlight", "scr", "npctrl"},
    {"application/sdp", "sdp", "SDP stream"},
    {"video/quicktime", "mov,qt,mqv", "QuickTime Movie"},
};

// Sets the array size in each plug-in row. It must grow before a plug-in can list a third MIME
// type.
constexpr size_t kMaxPluginMimeTypes = 2;

struct PluginRow {
    const char* name;
    const char* filename;
    const char* description;
    // Read only this many entries of mimeTypes. Unused slots are zero, and 0 is also a real row,
    // so {1} with a count of 1 would otherwise seem to include the Flash type as well.
    size_t mimeTypeCount;
    size_t mimeTypes[kMaxPluginMimeTypes];  // rows of kMimeTypes
};

// The last number list holds positions in kMimeTypes: Acrobat's {1} is application/pdf, and
// QuickTime's {4, 5} are application/sdp and video/quicktime.
inline constexpr PluginRow kPlugins[] = {
    {"Adobe Acrobat", "nppdf32.dll", "Adobe PDF Plug-In 8.5.1", 1, {1}},
    {"Shockwave Flash", "NPSWF32.dll", "Shockwave Flash 9.1 r153", 1, {0}},
    {"Java(TM) Platform SE 6 U26", "npjp2.dll", "Next Generation Java Plug-in 1.6.0_26 for Mozilla browsers", 1, {2}},
    {"Silverlight Plug-In", "npctrl.dll", "4.0.60531.0", 1, {3}},
    {"QuickTime Plug-in 7.6.9", "npqtplugin.dll",
     "The QuickTime Plugin allows you to view a wide variety of multimedia content in Web pages", 2, {4, 5}},
};

struct ScreenRow {
    const char* name;
    int value;
};

inline constexpr ScreenRow kScreen[] = {
    {"height", 100},    {"width", 100},   {"colorDepth", 32},   {"pixelDepth", 128},
    {"availLeft", 10},  {"availTop", 10}, {"availHeight", 10},  {"availWidth", 10},
};

// Subtracting 1 leaves out the terminating zero that sizeof counts.
static_assert(sizeof(kUserAgent) - 1 == 191, "the user agent has 191 units");
static_assert(sizeof(kMimeTypes) / sizeof(kMimeTypes[0]) == 6, "six MIME types");
static_assert(sizeof(kPlugins) / sizeof(kPlugins[0]) == 5, "five plug-ins");
// The check relies on QuickTime staying at position 4, so reordering the plug-ins means changing
// it too.
static_assert(kPlugins[4].mimeTypeCount == 2, "the QuickTime plug-in carries two MIME types");
static_assert(sizeof(kScreen) / sizeof(kScreen[0]) == 8, "eight screen values");

constexpr bool pluginRowsNameMimeTypes() {
    for (const PluginRow& plugin : kPlugins) {
        // The count is tested first so that the loop below never reads beyond the end of
        // mimeTypes.
        if (plugin.mimeTypeCount > kMaxPluginMimeTypes)
            return false;
        for (size_t i = 0; i < plugin.mimeTypeCount; ++i) {
            // With six MIME rows, positions 0 to 5 pass and 6 would stop the build. Only the range
            // is tested, not whether the type suits the plug-in.
            if (plugin.mimeTypes[i] >= sizeof(kMimeTypes) / sizeof(kMimeTypes[0]))
                return false;
        }
    }
    return true;
}
static_assert(pluginRowsNameMimeTypes(), "every plug-in names MIME rows that exist");

}  // namespace BrowserIdentity
}  // namespace WebCore
