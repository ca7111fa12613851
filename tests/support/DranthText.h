#pragma once
// Dranth description texts for tests, fuzz seeds and benchmarks: a 64 x 48 map of open
// ground ('.') with characters put where a test needs them, followed by an XML part.
#include "WorldTypes.h"
#include <string>
#include <vector>

class DranthText {
public:
    DranthText() : rows_(kDranthRows, std::string(kDranthColumns, '.')) {}

    DranthText& Put(s32 column, s32 row, char character) {
        rows_[row][column] = character;
        return *this;
    }
    // A whole row of one character.
    DranthText& Row(s32 row, char character) {
        rows_[row].assign(kDranthColumns, character);
        return *this;
    }
    DranthText& Column(s32 column, char character) {
        for (std::string& row : rows_) row[column] = character;
        return *this;
    }
    DranthText& Xml(const std::string& xml) {
        xml_ = xml;
        return *this;
    }

    // The text as the game joins it: the rows, then the XML, without line breaks.
    std::string Joined() const {
        std::string text;
        for (const std::string& row : rows_) text += row;
        return text + xml_;
    }
    // The text as a file: CR LF after every row; the XML on one line after them.
    std::string File() const {
        std::string text;
        for (const std::string& row : rows_) text += row + "\r\n";
        return text + xml_ + "\r\n";
    }

private:
    std::vector<std::string> rows_;
    std::string xml_;
};
