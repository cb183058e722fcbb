#include "platform/ui/internal/png_file.h"

#include <QBuffer>
#include <QByteArray>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/replacing_file.h"

namespace qz::ui::ui_internal {

bool WritePngFile(const QImage& image, const std::string& path) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return false;
  }
  try {
    rtl::ReplacingFile file(path);
    file.Write(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    file.Commit();
    return true;
  } catch (const rtl::Exception&) {
    return false;
  }
}

}  // namespace qz::ui::ui_internal
