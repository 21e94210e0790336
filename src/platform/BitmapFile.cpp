#include "platform/BitmapFile.h"

#include "platform/BmpStructure.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace brook {
namespace {

// Scanned trays are a few hundred pixels on a side; anything far beyond is not a tray.
constexpr int kLargestSide = 20000;

} // namespace

bool DecodeBitmapFile(const std::filesystem::path& file, Bitmap& bitmap, std::string& whyNot) {
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly)) {
        whyNot = input.errorString().toStdString();
        return false;
    }
    QByteArray bytes = input.readAll();
    if (auto problem = FindBmpProblem(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        whyNot = *problem;
        return false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.size();
    if (size.isValid() && (size.width() > kLargestSide || size.height() > kLargestSide)) {
        whyNot = "the image is " + std::to_string(size.width()) + " x " +
                 std::to_string(size.height()) + " pixels, too large for a strip tray";
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        whyNot = reader.errorString().toStdString();
        return false;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    bitmap.width = image.width();
    bitmap.height = image.height();
    bitmap.pixels.assign(
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            QRgb pixel = row[x];
            bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                          static_cast<std::size_t>(x)] =
                qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16);
        }
    }
    return true;
}

namespace {

bool SaveImage(const Bitmap& bitmap, const std::filesystem::path& file, const char* format) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            std::int32_t colour = bitmap.At(x, y);
            row[x] = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        }
    }
    return image.save(QString::fromStdString(file.string()), format);
}

} // namespace

bool SavePngFile(const Bitmap& bitmap, const std::filesystem::path& file) {
    return SaveImage(bitmap, file, "PNG");
}

bool SaveBmpFile(const Bitmap& bitmap, const std::filesystem::path& file) {
    return SaveImage(bitmap, file, "BMP");
}

} // namespace brook
