#pragma once

#include <string>
#include <utility>
#include <vector>

// The small tree of notes that the screenshot tools search for "TODO": a few matches at several
// depths, one with a CJK name and text, and files that do not match.
inline const std::vector<std::pair<std::string, std::string>> kScreenshotNotes = {
    {"todo.txt", "TODO: renew the passport\n"},
    {"shopping.txt", "milk, bread\n"},
    {"work/plan.md", "# Plan\nTODO: write the report\n"},
    {"work/meeting-2026-03.txt", "minutes; TODO follow up\n"},
    {"work/old/ideas.txt", "nothing to do here\n"},
    {"travel/packing list.txt", "TODO: charger\n"},
    {"travel/旅行计划.txt", "TODO: 订酒店\n"},
    {"recipes/soup.txt", "carrots, TODO: buy leeks\n"},
};
