#pragma once

// The walkthrough kit's fixed tokens and rules, shared by the walkthrough's steps, the sign-in
// page and the account screens: colours (drawn light whatever the desktop's appearance), the
// two fonts, the button kinds' fills and inks, and the title text with its emphasised words.
// Reached from QML as the singleton `OB`.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

class OnboardingTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OB)
    QML_SINGLETON
    Q_PROPERTY(QColor sand READ sand CONSTANT)
    Q_PROPERTY(QColor studySand READ studySand CONSTANT)
    Q_PROPERTY(QColor study READ study CONSTANT)
    Q_PROPERTY(QColor studyTint READ studyTint CONSTANT)
    Q_PROPERTY(QColor greenTint READ greenTint CONSTANT)
    Q_PROPERTY(QColor titlebar READ titlebar CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QColor chipLine READ chipLine CONSTANT)
    // The recovery code's card (paper with a dashed edge) and the phone drawn beside its tip.
    Q_PROPERTY(QColor codeCard READ codeCard CONSTANT)
    Q_PROPERTY(QColor codeCardLine READ codeCardLine CONSTANT)
    Q_PROPERTY(QColor phoneBody READ phoneBody CONSTANT)
    Q_PROPERTY(QColor well READ well CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QColor slate READ slate CONSTANT)
    Q_PROPERTY(QColor slateTint READ slateTint CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor black READ black CONSTANT)
    // The sign-in hero's drawing: its ground (top, middle, bottom), its glow, and the drawn
    // messaging window's header, app tile and avatar, and the little pill's level strip.
    Q_PROPERTY(QColor heroTop READ heroTop CONSTANT)
    Q_PROPERTY(QColor heroMiddle READ heroMiddle CONSTANT)
    Q_PROPERTY(QColor heroBottom READ heroBottom CONSTANT)
    Q_PROPERTY(QColor heroGlow READ heroGlow CONSTANT)
    Q_PROPERTY(QColor cardHeader READ cardHeader CONSTANT)
    Q_PROPERTY(QColor appTile READ appTile CONSTANT)
    Q_PROPERTY(QColor avatar READ avatar CONSTANT)
    Q_PROPERTY(QColor levelStrip READ levelStrip CONSTANT)
    // The edge of an unticked check mark, and of one that cannot be ticked.
    Q_PROPERTY(QColor markLine READ markLine CONSTANT)
    Q_PROPERTY(QColor markLineDisabled READ markLineDisabled CONSTANT)
    // The help step's drawings: their pencil ink and the warm speech bubble.
    Q_PROPERTY(QColor sketchLine READ sketchLine CONSTANT)
    Q_PROPERTY(QColor warmBubble READ warmBubble CONSTANT)
    // The ground under the coach style step's previews.
    Q_PROPERTY(QColor sampleWell READ sampleWell CONSTANT)
    // The three buttons of a drawn window's title bar.
    Q_PROPERTY(QColor windowClose READ windowClose CONSTANT)
    Q_PROPERTY(QColor windowMinimize READ windowMinimize CONSTANT)
    Q_PROPERTY(QColor windowZoom READ windowZoom CONSTANT)
    // The drawn desktop of the demonstrations: its wash (top-leading, bottom-trailing) and its
    // sample window's title bar.
    Q_PROPERTY(QColor desktopWashStart READ desktopWashStart CONSTANT)
    Q_PROPERTY(QColor desktopWashEnd READ desktopWashEnd CONSTANT)
    Q_PROPERTY(QColor desktopTitleBar READ desktopTitleBar CONSTANT)
    // The drawn video call: its title bar, its control bar, the hang-up button, and the person's
    // own camera tile (its ground from top to bottom, shoulders and head).
    Q_PROPERTY(QColor callTitleBar READ callTitleBar CONSTANT)
    Q_PROPERTY(QColor callBar READ callBar CONSTANT)
    Q_PROPERTY(QColor callHangUp READ callHangUp CONSTANT)
    Q_PROPERTY(QColor selfViewTop READ selfViewTop CONSTANT)
    Q_PROPERTY(QColor selfViewBottom READ selfViewBottom CONSTANT)
    Q_PROPERTY(QColor selfViewShoulders READ selfViewShoulders CONSTANT)
    Q_PROPERTY(QColor selfViewHead READ selfViewHead CONSTANT)
    // The practice field's green edge and the praise sticker's tint.
    Q_PROPERTY(QColor takeGreen READ takeGreen CONSTANT)
    Q_PROPERTY(QColor stickerTint READ stickerTint CONSTANT)
    // The drawn team chat: its title bar and sidebar, the selected row, the colleague's presence dot,
    // the message avatar and the composer (also the drawn mail's toolbar).
    Q_PROPERTY(QColor chatBar READ chatBar CONSTANT)
    Q_PROPERTY(QColor chatSelected READ chatSelected CONSTANT)
    Q_PROPERTY(QColor chatPresence READ chatPresence CONSTANT)
    Q_PROPERTY(QColor chatAvatar READ chatAvatar CONSTANT)
    Q_PROPERTY(QColor composerFill READ composerFill CONSTANT)
    // The drawn mail's and calendar's title bar, their blue ink (send, recipient, invitee) and the
    // recipient chip's fill (also the calendar's blue meetings).
    Q_PROPERTY(QColor paperBar READ paperBar CONSTANT)
    Q_PROPERTY(QColor mailBlue READ mailBlue CONSTANT)
    Q_PROPERTY(QColor recipientFill READ recipientFill CONSTANT)
    // The drawn messages window: its title bar and header, the received bubble, the avatar's
    // gradient (top, bottom), the attach symbol and the send symbol.
    Q_PROPERTY(QColor messagesBar READ messagesBar CONSTANT)
    Q_PROPERTY(QColor bubbleGrey READ bubbleGrey CONSTANT)
    Q_PROPERTY(QColor contactTop READ contactTop CONSTANT)
    Q_PROPERTY(QColor contactBottom READ contactBottom CONSTANT)
    Q_PROPERTY(QColor attachGrey READ attachGrey CONSTANT)
    Q_PROPERTY(QColor sendBlue READ sendBlue CONSTANT)
    // The drawn calendar's week column and its yellow meeting (drawn at 0.7 opacity).
    Q_PROPERTY(QColor weekGround READ weekGround CONSTANT)
    Q_PROPERTY(QColor yellowMeeting READ yellowMeeting CONSTANT)
    // The first door's scenes: the caret, the drawn editor, notes, desk and desktop picture.
    Q_PROPERTY(QColor doorCaret READ doorCaret CONSTANT)
    Q_PROPERTY(QColor messageBlue READ messageBlue CONSTANT)
    Q_PROPERTY(QColor editorGround READ editorGround CONSTANT)
    Q_PROPERTY(QColor editorBar READ editorBar CONSTANT)
    Q_PROPERTY(QColor editorText READ editorText CONSTANT)
    Q_PROPERTY(QColor editorLineNumber READ editorLineNumber CONSTANT)
    Q_PROPERTY(QColor editorDivider READ editorDivider CONSTANT)
    Q_PROPERTY(QColor editorBox READ editorBox CONSTANT)
    Q_PROPERTY(QColor editorBoxLine READ editorBoxLine CONSTANT)
    Q_PROPERTY(QColor editorBoxText READ editorBoxText CONSTANT)
    Q_PROPERTY(QColor codeKeyword READ codeKeyword CONSTANT)
    Q_PROPERTY(QColor codeFunction READ codeFunction CONSTANT)
    Q_PROPERTY(QColor codeParameter READ codeParameter CONSTANT)
    Q_PROPERTY(QColor notesSidebar READ notesSidebar CONSTANT)
    Q_PROPERTY(QColor notesSelected READ notesSelected CONSTANT)
    Q_PROPERTY(QColor desk READ desk CONSTANT)
    Q_PROPERTY(QColor wallTop READ wallTop CONSTANT)
    Q_PROPERTY(QColor wallMiddle READ wallMiddle CONSTANT)
    Q_PROPERTY(QColor wallBottom READ wallBottom CONSTANT)
    Q_PROPERTY(QColor wallHill READ wallHill CONSTANT)
    Q_PROPERTY(QFont h2 READ h2 CONSTANT)
    Q_PROPERTY(QFont sub READ sub CONSTANT)
public:
    enum class ButtonKind {
        dark,
        white,
        soft,
        light
    };

    explicit OnboardingTokens(QObject* parent = nullptr) : QObject(parent) { }

    static QColor sand();
    static QColor studySand();
    static QColor study();
    static QColor studyTint();
    static QColor greenTint();
    static QColor titlebar();
    static QColor hairline();
    static QColor chipLine();
    static QColor codeCard();
    static QColor codeCardLine();
    static QColor phoneBody();
    static QColor well();
    static QColor grey();
    static QColor slate();
    static QColor slateTint();
    static QColor white();
    static QColor black();
    static QColor heroTop();
    static QColor heroMiddle();
    static QColor heroBottom();
    static QColor heroGlow();
    static QColor cardHeader();
    static QColor appTile();
    static QColor avatar();
    static QColor levelStrip();
    static QColor markLine();
    static QColor markLineDisabled();
    static QColor sketchLine();
    static QColor warmBubble();
    static QColor sampleWell();
    static QColor windowClose();
    static QColor windowMinimize();
    static QColor windowZoom();
    static QColor desktopWashStart();
    static QColor desktopWashEnd();
    static QColor desktopTitleBar();
    static QColor callTitleBar();
    static QColor callBar();
    static QColor callHangUp();
    static QColor selfViewTop();
    static QColor selfViewBottom();
    static QColor selfViewShoulders();
    static QColor selfViewHead();
    static QColor takeGreen();
    static QColor stickerTint();
    static QColor chatBar();
    static QColor chatSelected();
    static QColor chatPresence();
    static QColor chatAvatar();
    static QColor composerFill();
    static QColor paperBar();
    static QColor mailBlue();
    static QColor recipientFill();
    static QColor messagesBar();
    static QColor bubbleGrey();
    static QColor contactTop();
    static QColor contactBottom();
    static QColor attachGrey();
    static QColor sendBlue();
    static QColor weekGround();
    static QColor yellowMeeting();
    static QColor doorCaret();
    static QColor messageBlue();
    static QColor editorGround();
    static QColor editorBar();
    static QColor editorText();
    static QColor editorLineNumber();
    static QColor editorDivider();
    static QColor editorBox();
    static QColor editorBoxLine();
    static QColor editorBoxText();
    static QColor codeKeyword();
    static QColor codeFunction();
    static QColor codeParameter();
    static QColor notesSidebar();
    static QColor notesSelected();
    static QColor desk();
    static QColor wallTop();
    static QColor wallMiddle();
    static QColor wallBottom();
    static QColor wallHill();
    static QFont h2();
    static QFont sub();

    // A kind's word as QML writes it ("dark", "white", "soft", "light"); unknown words draw dark.
    static ButtonKind buttonKind(const QString& word);
    static QColor buttonFill(ButtonKind kind, bool enabled, bool pressed);
    static QColor buttonText(ButtonKind kind, bool enabled);
    Q_INVOKABLE static QColor buttonFillColor(const QString& kind, bool enabled, bool pressed)
    {
        return buttonFill(buttonKind(kind), enabled, pressed);
    }
    Q_INVOKABLE static QColor buttonTextColor(const QString& kind, bool enabled)
    {
        return buttonText(buttonKind(kind), enabled);
    }
    Q_INVOKABLE static QColor buttonLine(const QString& kind);
    Q_INVOKABLE static QFont buttonFont(bool wide);

    // A title as rich text: the whole text in the system face at `size` bold (or the serif at
    // `size` when `serif`), in `color`; the words the text encloses in single asterisks or
    // underscores in the serif's italic, 12% larger unless serif, and in `emphasis` when given.
    // Double asterisks are strong emphasis and stay as they are (markers dropped). Everything
    // else is escaped.
    static QString title(const QString& text, double size, const QColor& color, bool serif,
                         const std::optional<QColor>& emphasis);
    // For QML: an invalid or fully transparent `emphasis` colour means none.
    Q_INVOKABLE static QString titleText(const QString& text, double size, const QColor& color, bool serif,
                                         const QColor& emphasis = QColor());
};

} // namespace vq
