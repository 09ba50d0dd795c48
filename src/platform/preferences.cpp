#include "platform/preferences.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/files.h"

namespace platform {
namespace {

constexpr std::string_view kFile = "preferences.json";
constexpr std::string_view kDamagedFile = "preferences.damaged";

struct Preferences {
  std::filesystem::path folder;  ///< where the values were read; empty before the first use
  QJsonObject values;
  bool changed = false;
  bool damaged = false;  ///< the file exists but could not be read
};

Preferences loaded;

QString to_qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

Preferences& current() {
  if (loaded.folder != data_folder()) reload_preferences();
  return loaded;
}

}  // namespace

std::string preference(std::string_view key) { return current().values.value(to_qt(key)).toString().toStdString(); }

void set_preference(std::string_view key, std::string_view value) {
  Preferences& preferences = current();
  if (preferences.values.value(to_qt(key)) == to_qt(value)) return;
  preferences.values.insert(to_qt(key), to_qt(value));
  preferences.changed = true;
}

void save_preferences() {
  Preferences& preferences = current();
  const bool exists = file_exists(kFile);
  if (!preferences.changed && exists) return;
  // What we could not read may still hold the player id, without which the saves can't be deciphered.
  if (preferences.damaged && exists) rename_file(kFile, kDamagedFile);
  preferences.damaged = false;
  replace_file(kFile, QJsonDocument(preferences.values).toJson().toStdString());
  preferences.changed = false;
}

void reload_preferences() {
  loaded = Preferences();
  loaded.folder = data_folder();
  try {
    if (!file_exists(kFile)) return;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(read_file(kFile)));
    loaded.values = document.object();
    loaded.damaged = !document.isObject();
  } catch (const FileError&) {
    loaded.damaged = true;
  }
}

}  // namespace platform
