/*
 * Wraps the field programs' sections object and passes calls on to it, except that the block after
 * the pictures is replaced by the particle shading, written and read here. The shading is kept in
 * the display, which is held by reference and must outlive the sections object. BeginRead has to
 * come before any ReadSection, because it takes the copies that RestoreRead puts back.
 */
#include "transport/contour/transport_drawing_sections.h"

#include <cstdio>
#include <string>
#include <vector>

#include "contourcore/drawingfile/segment_label_records.h"
#include "contourcore/fieldproduct/field_drawing_sections.h"
#include "framework/drawingfile/drawing_file_output.h"

namespace vh::transport {

namespace {

using vh::framework::DrawingOutput;
using vh::framework::DrawingSectionInput;
using vh::framework::SectionRead;

// ReadSection compares exactly the first 15 characters of a line with this, so a change of its
// length needs the same change there.
constexpr const char* kShadingKeyword = "PARTICLESHADING";

class TransportSections final : public vh::contourcore::ResultDrawingSections {
  public:
    explicit TransportSections(TransportDisplay& display)
        : field_(vh::contourcore::MakeFieldDrawingSections()), display_(display) {}

    bool WriteFontSizes(DrawingOutput& out) override { return field_->WriteFontSizes(out); }
    bool WriteAfterZoom(DrawingOutput& out) override { return field_->WriteAfterZoom(out); }
    // No flow paths: the particle shading in their place.
    bool WriteAfterPictures(DrawingOutput& out) override {
        // Red is the lowest byte: the display's default 0x00C0C0C0 is written as 192 192 192.
        const std::uint32_t c = display_.shadingColour;
        if (!out.Put("%s %5d %5d %5d %5d", kShadingKeyword, static_cast<int>(display_.shadingRegions.size()),
                     static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                     static_cast<int>((c >> 16) & 0xFF))) {
            return false;
        }
        // One line for each region must follow, as many as the count just written, since
        // ReadShading takes its number of lines from that count.
        for (const ParticleShadingRegion& r : display_.shadingRegions) {
            if (!out.Put("%5d %5d", r.firstParticle, r.secondParticle)) return false;
        }
        return true;
    }

    void BeginRead() override {
        field_->BeginRead();
        regions_ = display_.shadingRegions;
        colour_ = display_.shadingColour;
    }
    void RestoreRead() override {
        field_->RestoreRead();
        // The saved regions are moved out, so one BeginRead serves one restore.
        display_.shadingRegions = std::move(regions_);
        display_.shadingColour = colour_;
    }
    bool ReadFontSizes(const std::string& line) override { return field_->ReadFontSizes(line); }
    std::unique_ptr<vh::framework::LabelObject> MakeLabelObject(int kind,
                                                                const std::string& saveText) override {
        return field_->MakeLabelObject(kind, saveText);
    }
    bool PicturesByRelativePathFirst() const override { return field_->PicturesByRelativePathFirst(); }
    bool OldestFilesHaveNoFileInfo() const override { return field_->OldestFilesHaveNoFileInfo(); }

    SectionRead ReadSection(std::string_view keyword, DrawingSectionInput& in) override {
        // The keyword argument carries the whole line, count and colours included, hence the
        // comparison of its start only.
        if (keyword.substr(0, 15) == kShadingKeyword)
            return ReadShading(keyword, in) ? SectionRead::Read : SectionRead::Failed;
        return field_->ReadSection(keyword, in);
    }

  private:
    // The bands are kept by their particles' numbers: those the problem lacks are dropped once its paths
    // are read.
    bool ReadShading(std::string_view keyword, DrawingSectionInput& in) {
        long long count = 0;
        int red = 0, green = 0, blue = 0;
        const std::string line(keyword);
        const int got = std::sscanf(line.c_str(), "%*s %lld %d %d %d", &count, &red, &green, &blue);
        if (got == 4 && red >= 0 && red <= 255 && green >= 0 && green <= 255 && blue >= 0 && blue <= 255) {
            // Packs the bytes as WriteAfterPictures unpacks them: 255 128 0 becomes 0x000080FF.
            display_.shadingColour = static_cast<std::uint32_t>(red | (green << 8) | (blue << 16));
        } else if (got >= 1) {
            // A line with a count but a missing or out-of-range colour is refused, yet reading
            // goes on with the colour the display already had.
            in.Refuse(in.LineNumber(), in.Line());
        }
        if (!vh::contourcore::ReadRecordCount(keyword, in, count)) return false;
        // Collected apart and handed over only after the last line, so a section that breaks off
        // halfway leaves the display's regions as they were.
        std::vector<ParticleShadingRegion> regions;
        for (long long i = 0; i < count; ++i) {
            ParticleShadingRegion r;
            if (!in.Require() ||
                std::sscanf(in.Line().c_str(), "%d %d", &r.firstParticle, &r.secondParticle) != 2)
                return false;
            // A band needs two different particles numbered from 1: a pair such as 3 3 or 0 4 is
            // refused and skipped, while a line without two numbers fails the whole section.
            if (r.firstParticle < 1 || r.secondParticle < 1 || r.firstParticle == r.secondParticle)
                in.Refuse(in.LineNumber(), in.Line());
            else
                regions.push_back(r);
        }
        display_.shadingRegions = std::move(regions);
        return true;
    }

    std::unique_ptr<vh::contourcore::ResultDrawingSections> field_;
    TransportDisplay& display_;
    std::vector<ParticleShadingRegion> regions_;
    std::uint32_t colour_ = 0;
};

}  // namespace

std::unique_ptr<vh::contourcore::ResultDrawingSections> MakeTransportDrawingSections(
    TransportDisplay& display) {
    return std::make_unique<TransportSections>(display);
}

}  // namespace vh::transport
