// The tray eye as the program sets it up at start: by name from the icon
// theme, with the built-in eye at every size as the fallback. The yardstick
// is what start-up did before, the 16-pixel eye from its picture and mask.

#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "tray/StatusItem.h"
#include "tray/TrayIcon.h"

#include <QIcon>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

// Every iteration starts from a cold icon loader: setting the search paths
// drops what it had found.
void ColdThemes() {
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
}

void BM_TrayIconOneSize(benchmark::State &state) {
    for ([[maybe_unused]] auto _ : state) {
        ColdThemes();
        const QIcon icon = StatusItem::ImageWithMask(
            PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::StatusEyePicture)),
            PictureDecoder::Decode(QString::fromLatin1(EmbeddedPictures::StatusEyeMask)));
        benchmark::DoNotOptimize(icon.pixmap(22, 22).cacheKey());
    }
}
BENCHMARK(BM_TrayIconOneSize)->Unit(benchmark::kMicrosecond);

void BM_TrayIconByName(benchmark::State &state) {
    for ([[maybe_unused]] auto _ : state) {
        ColdThemes();
        const QIcon icon = TrayIcon::ByName();
        benchmark::DoNotOptimize(icon.pixmap(22, 22).cacheKey());
    }
}
BENCHMARK(BM_TrayIconByName)->Unit(benchmark::kMicrosecond);

} // namespace
