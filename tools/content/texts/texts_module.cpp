#include "tools/content/content_modules.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "tools/content/pack_writer.h"
#include "tools/content/stages/campaign.h"
#include "tools/content/table_text.h"
#include "tools/content/tables/item_rows.h"
#include "tools/content/tables/tower_rows.h"
#include "tools/content/tables/unit_rows.h"
#include "tools/content/texts/descriptions.h"
#include "tools/content/texts/ui_texts.h"

namespace content {

namespace {

enum class Lang { En, Kr };

const char* suffix(Lang lang)
{
    return lang == Lang::Kr ? "_kr" : "_en";
}

// A description file: a title line, then "*<id>" and the lines of its text.
class DescriptionFile {
public:
    DescriptionFile(std::string base, Lang lang)
        : m_base(base + suffix(lang)), m_lang(lang), m_text(m_base + ".txt", '\n')
    {
        m_text.addLine(m_base);
    }

    void add(int id, const char* en, const char* kr)
    {
        const char* text = m_lang == Lang::Kr ? kr : en;
        if (!text || !*text) {
            m_errors.push_back(m_base + ": no text for id " + std::to_string(id));
            return;
        }
        if (!m_ids.insert(id).second) {
            m_errors.push_back(m_base + ": id " + std::to_string(id) + " twice");
            return;
        }
        m_text.addLine("*" + std::to_string(id));
        std::string_view rest(text);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.front() == '*') {
                m_errors.push_back(m_base + ": a text line of id " + std::to_string(id) +
                                   " starts with '*'");
            }
            m_text.addLine(line);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }

    void write(PackWriter& pack) const
    {
        for (const std::string& error : m_errors) {
            pack.fail(error);
        }
        for (const std::string& error : m_text.getErrors()) {
            pack.fail(error);
        }
        pack.writeTableArchive("dat", m_base, m_text.getText());
    }

private:
    std::string m_base;
    Lang m_lang;
    TableText m_text;
    std::set<int> m_ids;
    std::vector<std::string> m_errors;
};

void writeDescriptions(PackWriter& pack, Lang lang)
{
    DescriptionFile units("desc_unit", lang);
    for (const UnitRow& u : unitRows()) {
        units.add(u.id, u.descEn, u.descKr);
    }
    units.write(pack);

    DescriptionFile upgrades("desc_upgrade", lang);
    for (const Description& d : upgradeDescriptions()) {
        upgrades.add(d.id, d.en, d.kr);
    }
    upgrades.write(pack);

    // Items, towers (the build ring and the encyclopedia read tower texts
    // from here) and the notes of rewards and shop categories share one file.
    DescriptionFile items("desc_item", lang);
    for (const Description& d : extraItemDescriptions()) {
        items.add(d.id, d.en, d.kr);
    }
    for (const TowerRow& t : towerRows()) {
        if (t.descEn) {
            items.add(t.id, t.descEn, t.descKr);
        }
    }
    for (const ItemRow& i : itemRows()) {
        if (i.descEn) {
            items.add(i.id, i.descEn, i.descKr);
        }
    }
    items.write(pack);

    DescriptionFile maps("desc_map", lang);
    for (const CampaignStage& s : campaignStages()) {
        const std::string en = std::string(s.titleEn) + "\n" + s.briefEn + "\n" + kStarRuleEn;
        const std::string kr = std::string(s.titleKr) + "\n" + s.briefKr + "\n" + kStarRuleKr;
        maps.add(s.mapId, en.c_str(), kr.c_str());
    }
    maps.write(pack);

    DescriptionFile tips("desc_tip", lang);
    for (const Description& d : tipDescriptions()) {
        tips.add(d.id, d.en, d.kr);
    }
    tips.write(pack);
}

// Every UI-text key with its Korean text. One key may come from several
// places (a unit and the item that drops it share a name); it must then be
// translated the same way everywhere, since the file may hold it only once.
struct UiWords {
    std::string kr;
    std::string en;  // what English players read: the key unless a text says otherwise
};

std::map<std::string, UiWords> collectUiTexts(PackWriter& pack)
{
    std::map<std::string, UiWords> texts;
    auto add = [&](const char* key, const char* kr, const char* en = nullptr) {
        const auto [it, added] = texts.emplace(key, UiWords{kr, en ? en : key});
        if (!added && it->second.kr != kr) {
            pack.fail(std::string("UI text \"") + key + "\" has two translations: \"" +
                      it->second.kr + "\" and \"" + kr + "\"");
        }
    };
    for (const UiText& t : fixedUiTexts()) {
        add(t.key, t.kr, t.en);
    }
    for (const UnitRow& u : unitRows()) {
        add(u.name, u.nameKr);
    }
    for (const TowerRow& t : towerRows()) {
        add(t.name, t.nameKr);
    }
    for (const ItemRow& i : itemRows()) {
        add(i.name, i.nameKr);
    }
    for (const CampaignArea& a : campaignAreas()) {
        add(a.nameEn, a.nameKr);
    }
    return texts;
}

void writeUiTexts(PackWriter& pack, const std::map<std::string, UiWords>& texts, Lang lang)
{
    const std::string base = std::string("desc_ui") + suffix(lang);
    TableText file(base + ".txt", '\t');
    file.setMaxLineLength(255);  // the reader's limit for one key and its text
    file.addLine(base);
    for (const auto& [key, words] : texts) {
        // Mostly every English caption is its own key; the few that differ
        // (vendor names in keys) are why English reads this file too.
        file.addRow({key, lang == Lang::Kr ? words.kr : words.en});
    }
    for (const std::string& error : file.getErrors()) {
        pack.fail(error);
    }
    pack.writeTableArchive("dat", base, file.getText());
}

}  // namespace

void generateTexts(PackWriter& pack)
{
    const std::map<std::string, UiWords> uiTexts = collectUiTexts(pack);
    for (const Lang lang : {Lang::En, Lang::Kr}) {
        writeDescriptions(pack, lang);
        writeUiTexts(pack, uiTexts, lang);
    }
}

}  // namespace content
