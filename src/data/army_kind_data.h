#pragma once
// The five kind assets: each holds its kind's stat list (ArmyData) and the raw table its
// import reads. The raw table stays with the asset so the import can be run again.

#include <memory>

#include "data/army_data.h"
#include "data/raw_army_data.h"

class ChickenData final : public ArmyData {
public:
    std::shared_ptr<RawCheckenData> rawChickenData;

    ArmyType Kind() const override { return ArmyType::Chicken; }
    std::string_view TypeName() const override { return "ChickenData"; }
    const void* RawTable() const override { return rawChickenData.get(); }
    bool CopyData() override;
    std::optional<std::vector<ArmyConfigData>> ImportRows() const override;
};

class KongData final : public ArmyData {
public:
    std::shared_ptr<RawKongData> rawKongData;

    ArmyType Kind() const override { return ArmyType::Kong; }
    std::string_view TypeName() const override { return "KongData"; }
    const void* RawTable() const override { return rawKongData.get(); }
    bool CopyData() override;
    std::optional<std::vector<ArmyConfigData>> ImportRows() const override;
};

class GodzilaData final : public ArmyData {
public:
    std::shared_ptr<RawGodzilaData> rawGodzilaData;

    ArmyType Kind() const override { return ArmyType::Godzila; }
    std::string_view TypeName() const override { return "GodzilaData"; }
    const void* RawTable() const override { return rawGodzilaData.get(); }
    bool CopyData() override;
    std::optional<std::vector<ArmyConfigData>> ImportRows() const override;
};

class DarkvanderData final : public ArmyData {
public:
    std::shared_ptr<RawDarkvanderData> rawDarkvanderData;

    ArmyType Kind() const override { return ArmyType::Darkvander; }
    std::string_view TypeName() const override { return "DarkvanderData"; }
    const void* RawTable() const override { return rawDarkvanderData.get(); }
    bool CopyData() override;
    std::optional<std::vector<ArmyConfigData>> ImportRows() const override;
};

class WolfData final : public ArmyData {
public:
    std::shared_ptr<RawWolfData> rawWolfData;

    ArmyType Kind() const override { return ArmyType::Wolf; }
    std::string_view TypeName() const override { return "WolfData"; }
    const void* RawTable() const override { return rawWolfData.get(); }
    bool CopyData() override;
    std::optional<std::vector<ArmyConfigData>> ImportRows() const override;
};
