#include "platform/device.h"

#include <utility>

#include <QFile>
#include <QSysInfo>
#include <QUuid>

#include "platform/cipher.h"

namespace platform {
namespace {

#if defined(Q_OS_ANDROID)
Kind current_kind = Kind::Android;
#elif defined(Q_OS_IOS)
Kind current_kind = Kind::Ios;
#else
Kind current_kind = Kind::Desktop;
#endif

std::string chosen_id;

QByteArray machine_id() {
  // Qt asks D-Bus's file alone, which a machine without D-Bus lacks.
  QFile file("/etc/machine-id");
  QByteArray id = file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
  if (id.isEmpty()) id = QSysInfo::machineUniqueId();
  return id.isEmpty() ? QUuid::createUuid().toByteArray() : id;
}

}  // namespace

Kind kind() { return current_kind; }

void set_kind(Kind kind) { current_kind = kind; }

const std::string& device_id() {
  if (!chosen_id.empty()) return chosen_id;
  // Salted, so that the id we send can't be matched with the one another program derives.
  static const std::string id = md5_hex("vermilion:" + machine_id().toStdString());
  return id;
}

void set_device_id(std::string id) { chosen_id = std::move(id); }

std::string app_version() { return VERMILION_VERSION; }

}  // namespace platform
