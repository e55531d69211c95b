// The forms of the process as the desktop sees them: which are loaded, which one is active, the
// application's help file, and keystrokes sent to the active form.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

class Form;

class Desktop {
public:
    // The one desktop of the process (everything runs on the user-interface thread).
    static Desktop& Instance();

    // The form that receives keys: the last one activated that is still shown; nullptr if none.
    Form* ActiveForm() const;
    // Loaded forms, oldest load first.
    const std::vector<Form*>& LoadedForms() const { return loaded_; }

    // The help file F1 opens on forms that name none themselves.
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string path) { helpFile_ = std::move(path); }

    // Presses the keys of keystroke text ("{F1}", "^s", "%{HOME}", "abc~") on the active form;
    // nothing happens when no form is active. Error 5 for malformed keystroke text.
    void SendKeys(std::string_view keys);
    // Makes the platform's SendKeys reach SendKeys above. Forms call it when they load.
    void RouteSendKeys();

    // Told when a form loads and unloads, so a toolkit's views can follow the forms.
    std::function<void(Form&)> onFormLoaded;
    std::function<void(Form&)> onFormUnloaded;

private:
    friend class Form;
    Desktop() = default;
    void Loaded(Form& form);
    void Unloaded(Form& form);
    void Activated(Form& form);
    void Deactivated(Form& form);
    // The most recently activated shown form other than `except`.
    Form* NextActiveCandidate(const Form* except) const;

    std::vector<Form*> loaded_;
    std::vector<Form*> activation_;  // least recently activated first
    Form* active_ = nullptr;
    std::string helpFile_;
};

}  // namespace forms
