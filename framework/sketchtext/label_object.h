#pragma once
// What a text label can hold in place of a fixed text: an object whose text is built each time it is
// drawn (the project label). The label owns its object.
#include <memory>
#include <string>

#include "platform/ui/messages.h"

namespace vh {
class Dialog;
}

namespace vh::framework {

// The dialog procedure of a label object's settings page.
using LabelPageProc = vh::LRESULT (*)(vh::Dialog& page, unsigned message, vh::WPARAM wParam,
                                      vh::LPARAM lParam);

class LabelObject {
  public:
    virtual ~LabelObject() = default;
    // The text to draw, valid until the next call.
    virtual const std::string& GetText() = 0;
    // The kind stored with the label; 0 is reserved for plain text.
    virtual int GetKind() const = 0;
    // The template of its settings page and the page's procedure (the object is its creation parameter).
    virtual int GetDialogId() const = 0;
    virtual LabelPageProc GetDialogProc() const = 0;
    // What the drawing file keeps of the object, valid until the next call.
    virtual const std::string& GetSaveText() = 0;
    // Reads that text back; 1.
    virtual int ParseSaveText(const std::string& text) = 0;
    virtual std::unique_ptr<LabelObject> Clone() const = 0;
    // Places a text label at the world point; rect receives its device box. 1, or 0 on a memory failure.
    // The base places a plain text with the current settings.
    virtual int PlaceAt(double x, double y, vh::Rect* rect);
    // The cursor the Sketch Text tool shows with the pointer at the world point while the object is the
    // one placed; 0 for the tool's own.
    virtual int CursorAt(double x, double y) const {
        (void)x;
        (void)y;
        return 0;
    }
};

// The owning pointer of a text label: copying the label copies its object, so a table of labels can be
// copied whole (a reader's fallback, the undo snapshot) without two labels sharing one object.
class OwnedLabelObject {
  public:
    OwnedLabelObject() = default;
    explicit OwnedLabelObject(std::unique_ptr<LabelObject> object) : object_(std::move(object)) {}
    OwnedLabelObject(const OwnedLabelObject& other)
        : object_(other.object_ ? other.object_->Clone() : nullptr) {}
    OwnedLabelObject(OwnedLabelObject&&) noexcept = default;
    OwnedLabelObject& operator=(const OwnedLabelObject& other) {
        if (this != &other) object_ = other.object_ ? other.object_->Clone() : nullptr;
        return *this;
    }
    OwnedLabelObject& operator=(OwnedLabelObject&&) noexcept = default;

    LabelObject* get() const { return object_.get(); }
    LabelObject* operator->() const { return object_.get(); }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    std::unique_ptr<LabelObject> object_;
};

}  // namespace vh::framework
