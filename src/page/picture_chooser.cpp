/*
 * The picture chooser's plain rules: which names of a folder listing it offers, how large it grows
 * around a preview, and the wording of its messages. pictureFiles keeps each name whose last three
 * lower-cased characters match an ending, and pairs the lowered name with the original one.
 */
#include "page/picture_chooser.h"

#include <algorithm>
#include <array>

namespace kestrin::page {
namespace {

// Latin capitals only: the rest of a name (Chinese above all) has no case.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

bool isPictureName(std::string_view lower) {
    constexpr std::array<std::string_view, 5> kEndings{"jpg", "gif", "bmp", "wmf", "png"};
    // Only the last three characters count, and no dot is needed: "A.JPG" lowers to "a.jpg" and
    // passes, and so does "xjpg". Names shorter than 3 fail before substr is reached.
    return lower.size() >= 3 &&
           std::find(kEndings.begin(), kEndings.end(), lower.substr(lower.size() - 3)) != kEndings.end();
}

}  // namespace

std::vector<PictureFile> pictureFiles(const std::vector<std::string>& folderNames) {
    std::vector<PictureFile> files;
    for (const std::string& name : folderNames) {
        std::string lower = lowerCase(name);
        // Two names that differ only in case both stay, and both carry the same listed name.
        if (isPictureName(lower)) files.push_back({std::move(lower), name});
    }
    return files;
}

ChooserSize chooserSize(int previewLeft, int previewTop, int previewWidth, int previewHeight) {
    const int right = previewLeft + previewWidth + kChooserMargin;
    const int bottom = previewTop + previewHeight + kChooserMargin;
    // Example: a preview at 2670,240 twips of 3000×1500 gives right 5790 and bottom 1860. The
    // result is 5790 × 2415, because the height is held at the minimum.
    return {right > kChooserMinWidth ? right : kChooserMinWidth, bottom > kChooserMinHeight ? bottom : kChooserMinHeight};
}

std::string unreadablePictureText(std::string_view name) {
    return "资料夹内的【" + std::string(name) + "】图形档案错误，无法读取使用";
}

std::string tooLargePictureText(std::string_view name, long long width, long long height) {
    return "资料夹内的【" + std::string(name) + "】图形档案太大（" + std::to_string(width) + " × " +
           std::to_string(height) + " 像素），无法读取使用";
}

std::string deletePictureQuestion(std::string_view name) { return "确定删除【" + std::string(name) + "】图片档案"; }

std::string undeletablePictureText(std::string_view name) {
    return "资料夹内的【" + std::string(name) + "】图形档案无法删除";
}

}  // namespace kestrin::page
