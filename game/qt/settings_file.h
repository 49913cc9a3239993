#pragma once
// The settings file "pelo.ini" on disk: read from the current folder (or the
// shipped default beside the program), written whole or not at all.
#include <string>

#include <QString>

#include "core/outside.h"

namespace pelo::shell {

class SettingsOnDisk final : public SettingsFile {
public:
    explicit SettingsOnDisk(QString programDir) : programDir_(std::move(programDir)) {}
    void Load(GameState& s) override;
    bool Save(const std::string& line) override;

private:
    QString programDir_;
};

}  // namespace pelo::shell
