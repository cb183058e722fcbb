#include "platform/ui/internal/embedded_file_dialog.h"

#include <QVBoxLayout>

namespace qz::ui::ui_internal {

QFileDialog* EmbedFileDialog(Form& form, QWidget& host,
                             const std::function<void(QFileDialog&)>& configure) {
  auto* dialog = new QFileDialog(&host);
  dialog->setWindowFlags(Qt::Widget);  // a dialog is a window of its own unless told otherwise
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  configure(*dialog);
  QObject::connect(dialog, &QFileDialog::accepted, [&form] { form.SetModalResult(mrOk); });
  QObject::connect(dialog, &QFileDialog::rejected, [&form] { form.SetModalResult(mrCancel); });
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  dialog->show();
  return dialog;
}

}  // namespace qz::ui::ui_internal
