<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<!-- The English texts, one message per key (the id). See DEVELOPING.md, "Texts". -->
<context>
    <name></name>
    <!-- The design kit's own texts. -->
    <message id="common.close">
        <translation>Close</translation>
    </message>
    <message id="common.on">
        <translation>On</translation>
    </message>
    <message id="common.off">
        <translation>Off</translation>
    </message>
    <message id="shortcuts.chips.or">
        <translation>or</translation>
    </message>
    <message id="common.ok">
        <translation>OK</translation>
    </message>
    <message id="common.cancel">
        <translation>Cancel</translation>
    </message>
    <message id="common.delete">
        <translation>Delete</translation>
    </message>
    <message id="common.tryAgain">
        <translation>Try again</translation>
    </message>
    <message id="history.day.today">
        <translation>Today</translation>
    </message>
    <message id="history.day.yesterday">
        <translation>Yesterday</translation>
    </message>
    <message id="history.retry.serverDown">
        <translation>Couldn’t reach the server. The recording is saved.</translation>
    </message>
    <message id="history.retry.stillDown">
        <translation>Still couldn’t reach the server.</translation>
    </message>
    <message id="history.retry.cleared">
        <translation>Couldn’t transcribe this recording, and it has since been cleared.</translation>
    </message>
    <message id="history.retry.inFlight">
        <translation>Trying…</translation>
    </message>
    <message id="history.row.noSpeech">
        <translation>No speech heard.</translation>
    </message>
    <message id="history.row.showMore">
        <translation>Show more</translation>
    </message>
    <message id="history.row.showLess">
        <translation>Show less</translation>
    </message>
    <message id="history.row.asSpoken">
        <translation>As spoken</translation>
    </message>
    <message id="history.row.suggestions.help">
        <translation>Show suggestions for this take</translation>
    </message>
    <message id="history.row.play">
        <translation>Play recording</translation>
    </message>
    <message id="history.row.stop">
        <translation>Stop</translation>
    </message>
    <message id="history.row.copy">
        <translation>Copy</translation>
    </message>
    <message id="history.keepAudio %lld">
        <translation>Keep audio of the last %lld takes</translation>
    </message>
    <message id="history.clear">
        <translation>Clear history…</translation>
    </message>
    <message id="history.clear.confirm">
        <translation>Delete every take?</translation>
    </message>
    <message id="history.empty.title">
        <translation>No dictations yet</translation>
    </message>
    <message id="history.empty.detail %@">
        <translation>Hold %@ anywhere and speak. Your takes will show up here.</translation>
    </message>
    <message id="history.signedOut.title">
        <translation>Sign in to see your history</translation>
    </message>
    <message id="history.signedOut.signIn">
        <translation>Sign in</translation>
    </message>
    <message id="home.history.title">
        <translation>History</translation>
    </message>
    <message id="home.history.menu.help">
        <translation>History options</translation>
    </message>
    <message id="home.search.help">
        <translation>Search</translation>
    </message>
    <message id="home.search.placeholder">
        <translation>Search your takes</translation>
    </message>
    <message id="home.search.none %@">
        <translation>Nothing matches “%@”.</translation>
    </message>
    <message id="home.greeting.welcome %@">
        <translation>Welcome to %@</translation>
    </message>
    <message id="home.greeting.welcomeBackName %@">
        <translation>Welcome back, %@</translation>
    </message>
    <message id="home.greeting.welcomeBack">
        <translation>Welcome back</translation>
    </message>
    <message id="home.setup.signIn.title">
        <translation>Sign in to start dictating</translation>
    </message>
    <message id="home.setup.signIn.button">
        <translation>Sign in</translation>
    </message>
    <message id="home.setup.oneMoreStep.title">
        <translation>One more step</translation>
    </message>
    <message id="home.setup.consent.detail">
        <translation>Dictation sends your recordings to our AI providers to turn them into text. Agree to go on.</translation>
    </message>
    <message id="home.setup.consent.button">
        <translation>Review and agree</translation>
    </message>
    <message id="home.stats.words">
        <translation>words</translation>
    </message>
    <message id="home.stats.saidInEnglish">
        <translation>said in English</translation>
    </message>
    <message id="home.stats.streak">
        <translation>day streak</translation>
    </message>
    <message id="home.level.title">
        <translation>Your level</translation>
    </message>
    <message id="home.level.none">
        <translation>Dictate a few takes in English to see your level.</translation>
    </message>
    <message id="home.level.upFrom %@">
        <translation>Up from %@</translation>
    </message>
    <message id="getStarted.title">
        <translation>Get started</translation>
    </message>
    <message id="getStarted.progress %lld %lld">
        <translation>%lld/%lld</translation>
    </message>
    <message id="getStarted.dictate">
        <translation>Dictate once</translation>
    </message>
    <message id="getStarted.openTip">
        <translation>Open a coaching tip</translation>
    </message>
    <message id="getStarted.handsFree">
        <translation>Try hands-free dictation</translation>
    </message>
    <message id="coach.kind.vocabulary">
        <translation>Vocabulary</translation>
    </message>
    <message id="coach.kind.phrasing">
        <translation>Phrasing</translation>
    </message>
    <message id="coach.kind.meaning">
        <translation>Meaning</translation>
    </message>
    <message id="coach.kind.grammar">
        <translation>Grammar</translation>
    </message>
    <message id="coach.kind.gap">
        <translation>Missing word</translation>
    </message>
    <message id="audio.error.couldntStart">
        <translation>The microphone couldn't start recording</translation>
    </message>
    <message id="audio.error.noInputDevice">
        <translation>No microphone is connected</translation>
    </message>
    <message id="audio.error.startTimedOut">
        <translation>The microphone took too long to start</translation>
    </message>
    <message id="pill.msg.outage">
        <translation>Voxquill can't reach its service</translation>
    </message>
    <message id="pill.msg.updating">
        <translation>Voxquill is updating. Try again shortly</translation>
    </message>
    <message id="update.required.title">
        <translation>This version of Voxquill is out of date</translation>
    </message>
    <message id="update.required.message %@">
        <translation>Voxquill needs updating to %@ to keep dictating.</translation>
    </message>
    <message id="update.required.newerVersion">
        <translation>a newer version</translation>
    </message>
    <message id="update.downloading.title">
        <translation>An update is downloading</translation>
    </message>
    <message id="update.downloading.message">
        <translation>Voxquill will offer to restart as soon as the update is ready.</translation>
    </message>
    <message id="update.downloading.ok">
        <translation>OK</translation>
    </message>
    <message id="update.ready.title %@">
        <translation>Voxquill %@ is ready</translation>
    </message>
    <message id="update.ready.message">
        <translation>Voxquill restarts to finish updating. Takes in progress are kept.</translation>
    </message>
    <message id="update.ready.restart">
        <translation>Restart now</translation>
    </message>
    <message id="update.failed.later">
        <translation>Later</translation>
    </message>
    <message id="update.failed.title">
        <translation>Voxquill could not update itself</translation>
    </message>
    <message id="update.failed.message">
        <translation>Download the newest version from the website to keep dictating.</translation>
    </message>
    <message id="update.failed.openDownloadPage">
        <translation>Open the download page</translation>
    </message>
    <message id="update.window.checking">
        <translation>Looking for updates…</translation>
    </message>
    <message id="update.window.found %@">
        <translation>Voxquill %@ is available</translation>
    </message>
    <message id="update.window.install">
        <translation>Install</translation>
    </message>
    <message id="update.window.skip">
        <translation>Skip this version</translation>
    </message>
    <message id="update.window.downloading %@">
        <translation>Downloading Voxquill %@</translation>
    </message>
    <message id="update.window.upToDate">
        <translation>Voxquill is up to date</translation>
    </message>
    <message id="update.window.upToDateMessage">
        <translation>You have the newest version.</translation>
    </message>
    <message id="update.window.failed">
        <translation>Voxquill could not update</translation>
    </message>
    <message id="pill.msg.nothingDictatedYet">
        <translation>Nothing dictated yet</translation>
    </message>
    <message id="pill.msg.dailyLimit %@">
        <translation>Daily limit reached. Dictation opens at %@</translation>
    </message>
    <message id="pill.msg.dailyLimitTomorrow %@">
        <translation>Daily limit reached. Back tomorrow at %@</translation>
    </message>
    <message id="pill.msg.dailyLimitEveryone">
        <translation>Dictation is at capacity today. Try later</translation>
    </message>
    <message id="pill.msg.pasteCopied">
        <translation>Couldn't paste. Your text is on the clipboard</translation>
    </message>
    <message id="pill.msg.updatePaused">
        <translation>Update Voxquill to keep dictating</translation>
    </message>
    <message id="pill.msg.noSpeech">
        <translation>No speech heard</translation>
    </message>
    <message id="pill.msg.savedToHistory">
        <translation>Saved to your history</translation>
    </message>
    <message id="pill.msg.translateUnavailable">
        <translation>Translation isn't available right now</translation>
    </message>
    <message id="pill.msg.micDenied">
        <translation>Voxquill needs access to the microphone</translation>
    </message>
    <message id="pill.msg.micTooQuiet">
        <translation>Your microphone is very quiet</translation>
    </message>
    <message id="pill.msg.micNoSound">
        <translation>No sound from your microphone</translation>
    </message>
    <message id="mic.systemDefault">
        <translation>System default</translation>
    </message>
    <message id="mic.systemDefaultNamed %@">
        <translation>System default (%@)</translation>
    </message>
    <message id="mic.notConnected %@">
        <translation>%@ (not connected)</translation>
    </message>
    <message id="pill.hint.noSoundYet %@">
        <translation>No sound yet from %@</translation>
    </message>
    <message id="pill.hint.change">
        <translation>Change</translation>
    </message>
    <message id="pill.hint.noSoundYet.thisMic">
        <translation>this microphone</translation>
    </message>
    <message id="pill.msg.micDead">
        <translation>Your microphone went silent</translation>
    </message>
    <message id="pill.msg.micNotFound">
        <translation>Microphone not found</translation>
    </message>
    <message id="pill.msg.micNotResponding">
        <translation>The microphone isn't responding</translation>
    </message>
    <message id="pill.msg.micWontStart">
        <translation>The microphone won't start</translation>
    </message>
    <message id="pill.msg.micBackOn %@">
        <translation>%@ is back on</translation>
    </message>
    <message id="pill.msg.micUsing %@">
        <translation>Using %@</translation>
    </message>
    <message id="pill.msg.micNoneConnected">
        <translation>No microphone connected</translation>
    </message>
    <message id="pill.msg.micSwitched">
        <translation>Switched to another microphone</translation>
    </message>
    <message id="pill.msg.signInToDictate">
        <translation>Sign in to dictate</translation>
    </message>
    <message id="pill.msg.sessionExpired">
        <translation>You were signed out. Sign in again</translation>
    </message>
    <message id="pill.msg.proofreadSelectText">
        <translation>Select some text to proofread</translation>
    </message>
    <message id="pill.msg.proofreadTooLong">
        <translation>Too much text to proofread at once</translation>
    </message>
    <message id="pill.msg.proofreadEnglishOnly">
        <translation>Proofreading works in English only</translation>
    </message>
    <message id="pill.msg.proofreadFailed">
        <translation>Proofreading failed</translation>
    </message>
    <message id="pill.msg.copiedInstead">
        <translation>Couldn't replace the text. Copied instead</translation>
    </message>
    <message id="pill.msg.diskFull">
        <translation>Your disk is full. This take wasn't saved</translation>
    </message>
    <message id="pill.msg.transformSelectText">
        <translation>Select some text first</translation>
    </message>
    <message id="pill.msgDetail.outage">
        <translation>Your recording is kept to retry</translation>
    </message>
    <message id="pill.msgDetail.updatePaused">
        <translation>This version no longer works with the service</translation>
    </message>
    <message id="pill.msgAction.retry">
        <translation>Retry</translation>
    </message>
    <message id="pill.msgAction.openSettings">
        <translation>Open Settings</translation>
    </message>
    <message id="pill.msgAction.signIn">
        <translation>Sign In</translation>
    </message>
    <message id="pill.msgAction.update">
        <translation>Update</translation>
    </message>
    <message id="pill.status.transcribing">
        <translation>Transcribing</translation>
    </message>
    <message id="pill.status.coaching">
        <translation>Coaching</translation>
    </message>
    <message id="pill.a11y.recording">
        <translation>Recording</translation>
    </message>
    <message id="pill.a11y.recordingHandsFree">
        <translation>Recording hands-free</translation>
    </message>
    <message id="pill.a11y.bar">
        <translation>Voxquill bar</translation>
    </message>
    <message id="pill.a11y.celebration">
        <translation>Nicely said</translation>
    </message>
    <message id="pill.a11y.allClear">
        <translation>All clear</translation>
    </message>
    <message id="pill.a11y.level">
        <translation>Voice level</translation>
    </message>
    <message id="pill.a11y.microphone">
        <translation>Microphone</translation>
    </message>
    <message id="pill.mic.help">
        <translation>Switch microphone</translation>
    </message>
    <message id="pill.discard.help">
        <translation>Discard this recording</translation>
    </message>
    <message id="pill.insert.help">
        <translation>Stop and insert the text</translation>
    </message>
    <message id="floatbar.app.translate">
        <translation>Translate to English</translation>
    </message>
    <message id="floatbar.app.translateFrom %@">
        <translation>Translate %@ to English</translation>
    </message>
    <message id="translate.badge">
        <translation>Translated</translation>
    </message>
    <message id="translate.badgeFrom %@">
        <translation>%@ → EN</translation>
    </message>
    <message id="translate.card.title">
        <translation>Translated into English</translation>
    </message>
    <message id="translate.card.titleFrom %@">
        <translation>Translated from %@ into English</translation>
    </message>
    <message id="pill.a11y.discard">
        <translation>Discard</translation>
    </message>
    <message id="pill.a11y.insert">
        <translation>Insert</translation>
    </message>
    <message id="pill.a11y.dismiss">
        <translation>Dismiss</translation>
    </message>
    <message id="pill.composer.placeholder">
        <translation>Ask the coach about this</translation>
    </message>
    <message id="pill.chat.title">
        <translation>Ask the coach</translation>
    </message>
    <message id="pill.chat.empty">
        <translation>Ask why it is better, how else to say it, or when it fits.</translation>
    </message>
    <message id="brief.say %@">
        <translation>Say “%@”</translation>
    </message>
    <message id="brief.drop %@">
        <translation>Leave out “%@”</translation>
    </message>
    <message id="pill.chat.thinking">
        <translation>The coach is thinking…</translation>
    </message>
    <message id="pill.composer.mic.help">
        <translation>Dictate your question</translation>
    </message>
    <message id="pill.composer.send.help">
        <translation>Send</translation>
    </message>
    <message id="pill.composer.transcribing">
        <translation>Transcribing…</translation>
    </message>
    <message id="pill.tip.dismiss.help">
        <translation>Dismiss</translation>
    </message>
    <message id="pill.countdown %lld">
        <translation>%lld seconds left</translation>
    </message>
    <message id="pill.suggestions.count %lld">
        <translation>%lld suggestions</translation>
    </message>
    <message id="pill.seeAll">
        <translation>See all suggestions</translation>
    </message>
    <message id="pill.seeAll.more %lld">
        <translation>See all suggestions (%lld more)</translation>
    </message>
    <message id="pill.browse">
        <translation>↑↓ to browse</translation>
    </message>
    <message id="pill.browse.help">
        <translation>Use the arrow keys to step through the suggestions</translation>
    </message>
    <message id="pill.correction.replace">
        <translation>Replace</translation>
    </message>
    <message id="pill.correction.copy">
        <translation>Copy</translation>
    </message>
    <message id="pill.findings.pending">
        <translation>More suggestions are on their way</translation>
    </message>
    <message id="suggestions.count %lld">
        <translation>%lld suggestions</translation>
    </message>
    <message id="suggestions.alsoNatural">
        <translation>Also natural</translation>
    </message>
    <message id="translate.progress.saidYourself %@">
        <translation>You said %@ yourself</translation>
    </message>
    <message id="translate.card.said">
        <translation>You said</translation>
    </message>
    <message id="translate.card.typed">
        <translation>Typed in English</translation>
    </message>
    <message id="translate.card.tryNext">
        <translation>Try next time</translation>
    </message>
    <message id="translate.card.copySaid">
        <translation>Copy what you said</translation>
    </message>
    <message id="translate.card.copied">
        <translation>Copied</translation>
    </message>
    <message id="translate.card.seeInHistory">
        <translation>See in history</translation>
    </message>
    <message id="pill.a11y.cancel">
        <translation>Cancel</translation>
    </message>
    <message id="pill.a11y.dismiss">
        <translation>Dismiss</translation>
    </message>
    <message id="pill.status.cancel.help">
        <translation>Cancel this take</translation>
    </message>
    <message id="pill.coaching.dismiss.help">
        <translation>Skip the coaching for this take</translation>
    </message>
    <message id="floatbar.hidden.notice %@">
        <translation>Bar hidden until %@</translation>
    </message>
    <message id="pill.status.retrying %lld %lld">
        <translation>Retrying %lld of %lld</translation>
    </message>
    <message id="pill.nudge.stopping %lld">
        <translation>Stopping in %lld</translation>
    </message>
    <message id="pill.nudge.stopping.help %lld">
        <translation>The take stops in %lld seconds. Keep talking to go on.</translation>
    </message>
    <message id="pill.nudge.quiet">
        <translation>Can’t hear you</translation>
    </message>
    <message id="pill.nudge.quiet.help">
        <translation>Nothing is coming through the microphone. Speak up or pick another microphone.</translation>
    </message>
    <message id="pill.nudge.stillThere">
        <translation>Still there?</translation>
    </message>
    <message id="pill.nudge.stillThere.help">
        <translation>It has been quiet for a while. Say something to keep recording.</translation>
    </message>
    <message id="pill.celebrate.saidYourself %@">
        <translation>You said %@ yourself</translation>
    </message>
    <message id="pill.protip.hold.title">
        <translation>Keep talking hands-free</translation>
    </message>
    <message id="pill.protip.hold.unbound">
        <translation>Set a hands-free shortcut to keep recording without holding the key.</translation>
    </message>
    <message id="pill.protip.bar.title">
        <translation>Dictate hands-free</translation>
    </message>
    <message id="pill.protip.bar.unbound">
        <translation>Set a hands-free shortcut to start and stop takes without holding a key.</translation>
    </message>
    <message id="pill.protip.setShortcut">
        <translation>Set Shortcut</translation>
    </message>
    <message id="pill.protip.hold.body %@ %@">
        <translation>Press %1$@ while holding %2$@ to keep recording hands-free.</translation>
    </message>
    <message id="pill.protip.bar.body %@">
        <translation>Press %@ to start and stop a take without holding a key.</translation>
    </message>
    <message id="pill.protip.mixed.title %@">
        <translation>Said some words in %@?</translation>
    </message>
    <message id="pill.protip.mixed.body">
        <translation>Turn on translation and say it all in your language: Voxquill types it in English.</translation>
    </message>
    <message id="pill.protip.notNow">
        <translation>Not now</translation>
    </message>
    <message id="pill.protip.turnOnTranslate">
        <translation>Turn on translate</translation>
    </message>
    <message id="pill.protip.gotIt">
        <translation>Got it</translation>
    </message>
    <message id="pill.protip.clickToOpen">
        <translation>Click to open the coach's card</translation>
    </message>
    <message id="pill.protip.transforms.title">
        <translation>Rework selected text</translation>
    </message>
    <message id="pill.protip.transforms.body">
        <translation>Select text and use a transform to proofread, polish or rewrite it instead of dictating it again.</translation>
    </message>
    <message id="bar.tip.bar.title">
        <translation>The bar stays at hand</translation>
    </message>
    <message id="bar.tip.bar.body">
        <translation>Click the bar to dictate, paste recent text again or switch translation.</translation>
    </message>
    <message id="bar.tip.bar.bodyNoTranslate">
        <translation>Click the bar to dictate or paste recent text again.</translation>
    </message>
    <message id="bar.tip.transform.how">
        <translation>Select text anywhere, then pick it here.</translation>
    </message>
    <message id="bar.tip.paste.title">
        <translation>Paste it from here</translation>
    </message>
    <message id="bar.tip.paste.body">
        <translation>Your text was copied. Click into a field, then paste it from the bar.</translation>
    </message>
    <message id="bar.tip.translate.title">
        <translation>Speak your language</translation>
    </message>
    <message id="bar.tip.translate.body">
        <translation>Turn translation on here and Voxquill types what you say in English.</translation>
    </message>
    <message id="pill.detail.outage.title">
        <translation>Service unavailable</translation>
    </message>
    <message id="pill.detail.outage.body">
        <translation>Voxquill couldn't reach its service. Your recording is kept: press Retry to send it again once the service answers.</translation>
    </message>
    <message id="pill.detail.pasteCopied.title">
        <translation>Copied to the clipboard</translation>
    </message>
    <message id="pill.detail.pasteCopied.body">
        <translation>The text couldn't be pasted here. Press Ctrl+V to paste it yourself.</translation>
    </message>
    <message id="pill.detail.noSpeech.body">
        <translation>Voxquill heard no words. Speak a little closer to the microphone and try again.</translation>
    </message>
    <message id="pill.detail.savedToHistory.body">
        <translation>There was no text field to type into. Your words are kept in the history in the main window.</translation>
    </message>
    <message id="pill.detail.micDenied.body">
        <translation>Voxquill can't use the microphone. Allow microphone access in the system settings.</translation>
    </message>
    <message id="pill.detail.noSound.title">
        <translation>No sound from your microphone</translation>
    </message>
    <message id="pill.detail.noSound.body">
        <translation>Check that it is switched on and not muted, or pick another microphone.</translation>
    </message>
    <message id="pill.detail.micSettings">
        <translation>Microphone settings</translation>
    </message>
    <message id="pill.detail.micMissing.body">
        <translation>Voxquill couldn't use this microphone. Connect it again or pick another one.</translation>
    </message>
    <message id="pill.detail.sessionExpired.body">
        <translation>You were signed out. Sign in again to keep dictating.</translation>
    </message>
    <message id="translate.tooltip.unavailable.title">
        <translation>Translation unavailable</translation>
    </message>
    <message id="translate.tooltip.unavailable.body">
        <translation>Add the languages you speak to translate them into English.</translation>
    </message>
    <message id="translate.tooltip.unavailable.link">
        <translation>Spoken languages</translation>
    </message>
    <message id="shortcuts.modifier.left %@">
        <translation>Left %@</translation>
    </message>
    <message id="shortcuts.modifier.right %@">
        <translation>Right %@</translation>
    </message>
    <message id="shortcuts.key.unknown %lld">
        <translation>Key %lld</translation>
    </message>
    <message id="shortcuts.recorder.recording">
        <translation>Press a shortcut…</translation>
    </message>
    <message id="shortcuts.recorder.notSet">
        <translation>Not set</translation>
    </message>
    <message id="shortcuts.add">
        <translation>Add shortcut</translation>
    </message>
    <message id="shortcuts.remove.help">
        <translation>Remove this shortcut</translation>
    </message>
    <message id="shortcuts.gesture.dictation">
        <translation>Dictate</translation>
    </message>
    <message id="shortcuts.gesture.handsFree">
        <translation>Hands-free</translation>
    </message>
    <message id="shortcuts.gesture.toggleTranslate">
        <translation>Translate on or off</translation>
    </message>
    <message id="shortcuts.gesture.pasteAgain">
        <translation>Paste last</translation>
    </message>
    <message id="shortcuts.gesture.proofread">
        <translation>Proofread</translation>
    </message>
    <message id="transform.polish.title">
        <translation>Polish</translation>
    </message>
    <message id="transform.prompt.title">
        <translation>Make a prompt</translation>
    </message>
    <message id="transform.nativize.title">
        <translation>Sound native</translation>
    </message>
    <message id="transform.proofread.tagline">
        <translation>Find mistakes in the selected text</translation>
    </message>
    <message id="transform.proofread.blurb">
        <translation>Select text anywhere and press the shortcut: the findings show on the pill, with the corrected text to put in place or copy.</translation>
    </message>
    <message id="transform.polish.tagline">
        <translation>Clean up the selected text</translation>
    </message>
    <message id="transform.polish.blurb">
        <translation>Fixes grammar, wording and flow, and writes the result over the selection.</translation>
    </message>
    <message id="transform.prompt.tagline">
        <translation>Turn rough notes into a clear prompt</translation>
    </message>
    <message id="transform.prompt.blurb">
        <translation>Rewrites what you selected as a clear, complete request for an AI assistant.</translation>
    </message>
    <message id="transform.nativize.tagline">
        <translation>Make it sound like a native speaker</translation>
    </message>
    <message id="transform.nativize.blurb">
        <translation>Keeps your meaning and rewrites the selection the way a native English speaker would say it.</translation>
    </message>
    <message id="transform.proofread.card">
        <translation>Findings show on the pill</translation>
    </message>
    <message id="transforms.beta">
        <translation>BETA</translation>
    </message>
    <message id="transforms.banner.title">
        <translation>Fix, polish or rewrite any text you select</translation>
    </message>
    <message id="transforms.banner.body">
        <translation>Select text in any application and press a shortcut: Voxquill sends it to be proofread or rewritten, and puts the result back where it was.</translation>
    </message>
    <message id="transforms.tryIt">
        <translation>Try it</translation>
    </message>
    <message id="transforms.mine">
        <translation>Your transforms</translation>
    </message>
    <message id="transforms.services">
        <translation>These transforms are also in the actions of the Voxquill launcher entry, under the same names.</translation>
    </message>
    <message id="transforms.noKey">
        <translation>No key</translation>
    </message>
    <message id="transforms.toUse">
        <translation>to use</translation>
    </message>
    <message id="transforms.noKeyYet">
        <translation>No shortcut yet</translation>
    </message>
    <message id="transforms.example">
        <translation>Example</translation>
    </message>
    <message id="transforms.running">
        <translation>Working…</translation>
    </message>
    <message id="transforms.seeIt">
        <translation>See it in action</translation>
    </message>
    <message id="transforms.rewritten">
        <translation>Rewritten</translation>
    </message>
    <message id="transforms.clean">
        <translation>Nothing to change</translation>
    </message>
    <message id="transforms.shortcut">
        <translation>Shortcut</translation>
    </message>
    <message id="transforms.howTo">
        <translation>How to use it</translation>
    </message>
    <message id="transforms.step.select">
        <translation>Select some text in any application.</translation>
    </message>
    <message id="transforms.step.press %@">
        <translation>Press the shortcut, or choose “%@” from the launcher entry’s actions.</translation>
    </message>
    <message id="transforms.step.card">
        <translation>The findings show on the pill, with the corrected text to put in place or copy.</translation>
    </message>
    <message id="transforms.step.replace">
        <translation>The result replaces your selection, or lands on the clipboard if the selection changed.</translation>
    </message>
    <message id="transforms.nothingStored">
        <translation>Only the text you select is sent, and nothing of it is stored.</translation>
    </message>
    <message id="proofread.failed">
        <translation>Proofreading failed. Try again.</translation>
    </message>
    <message id="proofread.replaced">
        <translation>Replaced</translation>
    </message>
    <message id="proofread.copiedInstead">
        <translation>Couldn't replace it. Copied instead</translation>
    </message>
    <message id="proofread.copied">
        <translation>Copied</translation>
    </message>
    <message id="proofread.service.noText">
        <translation>There is no text to proofread.</translation>
    </message>
    <message id="transform.service.noText">
        <translation>There is no text to transform.</translation>
    </message>
    <message id="shortcuts.conflict.otherGesture %@ %@">
        <translation>%1$@ is already used for %2$@.</translation>
    </message>
    <message id="shortcuts.conflict.sameGesture %@ %@">
        <translation>%1$@ is already a shortcut for %2$@.</translation>
    </message>
    <message id="shortcuts.list.separator">
        <translation>, </translation>
    </message>
    <message id="shortcuts.mouse.middle">
        <translation>Middle button</translation>
    </message>
    <message id="shortcuts.mouse.button %lld">
        <translation>Button %lld</translation>
    </message>
    <message id="appMenu.quit %@">
        <translation>Quit %@</translation>
    </message>
    <message id="appMenu.edit">
        <translation>Edit</translation>
    </message>
    <message id="appMenu.edit.undo">
        <translation>Undo</translation>
    </message>
    <message id="appMenu.edit.redo">
        <translation>Redo</translation>
    </message>
    <message id="appMenu.edit.cut">
        <translation>Cut</translation>
    </message>
    <message id="appMenu.edit.copy">
        <translation>Copy</translation>
    </message>
    <message id="appMenu.edit.paste">
        <translation>Paste</translation>
    </message>
    <message id="appMenu.edit.selectAll">
        <translation>Select All</translation>
    </message>
    <message id="formatting.off">
        <translation>Off</translation>
    </message>
    <message id="formatting.off.blurb">
        <translation>Your words exactly as you said them, with no cleanup.</translation>
    </message>
    <message id="formatting.off.example">
        <translation>so um I think we should maybe move the meeting to friday</translation>
    </message>
    <message id="formatting.light">
        <translation>Light</translation>
    </message>
    <message id="formatting.light.blurb">
        <translation>Punctuation and capitals, filler words removed.</translation>
    </message>
    <message id="formatting.light.example">
        <translation>So I think we should maybe move the meeting to Friday.</translation>
    </message>
    <message id="formatting.medium">
        <translation>Medium</translation>
    </message>
    <message id="formatting.medium.blurb">
        <translation>Smoother sentences and fixed slips, your wording kept.</translation>
    </message>
    <message id="formatting.medium.example">
        <translation>I think we should move the meeting to Friday.</translation>
    </message>
    <message id="formatting.high">
        <translation>High</translation>
    </message>
    <message id="formatting.high.blurb">
        <translation>Polished, well-structured text, ready to send.</translation>
    </message>
    <message id="formatting.high.example">
        <translation>Let’s move the meeting to Friday.</translation>
    </message>
    <message id="style.category.personal">
        <translation>Personal messages</translation>
    </message>
    <message id="style.category.work">
        <translation>Work messages</translation>
    </message>
    <message id="style.category.email">
        <translation>Email</translation>
    </message>
    <message id="style.category.other">
        <translation>Other apps</translation>
    </message>
    <message id="style.tag.personal">
        <translation>Personal</translation>
    </message>
    <message id="style.tag.work">
        <translation>Work</translation>
    </message>
    <message id="style.tag.email">
        <translation>Email</translation>
    </message>
    <message id="style.tag.formal">
        <translation>Formal</translation>
    </message>
    <message id="style.tag.casual">
        <translation>Casual</translation>
    </message>
    <message id="style.tag.veryCasual">
        <translation>Very casual</translation>
    </message>
    <message id="style.tag.excited">
        <translation>Excited</translation>
    </message>
    <message id="style.tag.asSpoken">
        <translation>As spoken</translation>
    </message>
    <message id="style.choice.formal">
        <translation>Formal</translation>
    </message>
    <message id="style.choice.casual">
        <translation>Casual</translation>
    </message>
    <message id="style.choice.veryCasual">
        <translation>Very casual</translation>
    </message>
    <message id="style.choice.excited">
        <translation>Excited</translation>
    </message>
    <message id="style.choice.asSpoken">
        <translation>As spoken</translation>
    </message>
    <message id="style.choice.formal.detail">
        <translation>Capitals and punctuation</translation>
    </message>
    <message id="style.choice.casual.detail">
        <translation>Lowercase, lighter punctuation</translation>
    </message>
    <message id="style.choice.veryCasual.detail">
        <translation>Lowercase, almost no punctuation</translation>
    </message>
    <message id="style.choice.excited.detail">
        <translation>More exclamation marks</translation>
    </message>
    <message id="style.choice.asSpoken.detail">
        <translation>Kept the way you said it</translation>
    </message>
    <message id="style.choice.formal.email">
        <translation>Greeting, paragraphs and sign-off</translation>
    </message>
    <message id="style.choice.casual.email">
        <translation>Friendly, short and to the point</translation>
    </message>
    <message id="dictation.shortcut.capsLockRejected">
        <translation>Caps Lock can't be used in a shortcut</translation>
    </message>
    <message id="error.sessionExpired">
        <translation>Your session has expired. Please sign in again</translation>
    </message>
    <message id="error.notSignedIn">
        <translation>You're not signed in</translation>
    </message>
    <message id="error.uploadExpired">
        <translation>The recording expired on the service before it was transcribed</translation>
    </message>
    <message id="error.consentRequired">
        <translation>Please agree to the use of the AI providers first</translation>
    </message>
    <message id="error.requestFailed %lld">
        <translation>The request failed (status %lld)</translation>
    </message>
    <message id="common.back">
        <translation>Back</translation>
    </message>
    <message id="common.continue">
        <translation>Continue</translation>
    </message>
    <message id="account.create.title">
        <translation>Create your account</translation>
    </message>
    <message id="account.create.subtitle">
        <translation>Just a username and a password. No email, nothing else to share.</translation>
    </message>
    <message id="account.create.action">
        <translation>Create account</translation>
    </message>
    <message id="account.create.haveOne">
        <translation>Already have an account?</translation>
    </message>
    <message id="account.signIn.link">
        <translation>Sign in</translation>
    </message>
    <message id="account.username">
        <translation>Username</translation>
    </message>
    <message id="account.password">
        <translation>Password</translation>
    </message>
    <message id="account.newPassword">
        <translation>New password</translation>
    </message>
    <message id="account.username.available">
        <translation>That username is free</translation>
    </message>
    <message id="account.password.show">
        <translation>Show password</translation>
    </message>
    <message id="account.password.hide">
        <translation>Hide password</translation>
    </message>
    <message id="account.turnstile.label">
        <translation>Verification that you are a person</translation>
    </message>
    <message id="account.turnstile.failed">
        <translation>The verification did not load.</translation>
    </message>
    <message id="account.turnstile.retry">
        <translation>Try again</translation>
    </message>
    <message id="account.signIn.title">
        <translation>Welcome back</translation>
    </message>
    <message id="account.signIn.subtitle">
        <translation>Sign in with your username and password.</translation>
    </message>
    <message id="account.signIn.action">
        <translation>Sign in</translation>
    </message>
    <message id="account.signIn.forgot">
        <translation>Forgot your password?</translation>
    </message>
    <message id="account.recover.link">
        <translation>Use your recovery code</translation>
    </message>
    <message id="account.recover.title">
        <translation>Recover your account</translation>
    </message>
    <message id="account.recover.subtitle">
        <translation>Type the recovery code you saved when you made the account.</translation>
    </message>
    <message id="account.recover.code">
        <translation>Recovery code</translation>
    </message>
    <message id="account.recover.codeNote">
        <translation>16 letters and digits; dashes and spaces don&apos;t matter</translation>
    </message>
    <message id="account.recover.backToSignIn">
        <translation>Back to sign-in</translation>
    </message>
    <message id="account.recover.setPassword">
        <translation>Set new password</translation>
    </message>
    <message id="account.recover.progress %lld">
        <translation>Recovery, step %lld of 3</translation>
    </message>
    <message id="account.found.title">
        <translation>We found your account</translation>
    </message>
    <message id="account.found.yourUsername">
        <translation>Your username</translation>
    </message>
    <message id="account.signsOutOthers">
        <translation>This signs you out everywhere else.</translation>
    </message>
    <message id="account.saveCode.title">
        <translation>Save your recovery code</translation>
    </message>
    <message id="account.saveCode.subtitle">
        <translation>It is the only way back in if you forget your password. We can&apos;t show it again.</translation>
    </message>
    <message id="account.newCode.title">
        <translation>Here is your new recovery code</translation>
    </message>
    <message id="account.newCode.subtitle">
        <translation>Your old code no longer works. Save this one: we can&apos;t show it again.</translation>
    </message>
    <message id="account.saveCode.photo">
        <translation>Take a picture of it with your phone, or write it down and keep it somewhere safe.</translation>
    </message>
    <message id="account.recovered.action">
        <translation>Done, sign me in</translation>
    </message>
    <message id="account.code.copy">
        <translation>Copy code</translation>
    </message>
    <message id="account.code.copied">
        <translation>Copied</translation>
    </message>
    <message id="account.error.offline">
        <translation>Couldn't reach Voxquill. Check your connection and try again</translation>
    </message>
    <message id="account.error.taken">
        <translation>That username is taken</translation>
    </message>
    <message id="account.username.rule">
        <translation>Usernames are 3 to 30 letters, digits, dots, dashes or underscores</translation>
    </message>
    <message id="account.password.rule">
        <translation>Use a password of at least 8 characters</translation>
    </message>
    <message id="privacy.consent.title">
        <translation>Your words stay yours</translation>
    </message>
    <message id="onboarding.privacy.noTraining.title">
        <translation>Your dictations are never used to train AI models</translation>
    </message>
    <message id="onboarding.privacy.noVoice.title">
        <translation>Your voice recordings are not kept by the AI providers</translation>
    </message>
    <message id="privacy.thirdPartyAI">
        <translation>To transcribe and clean up what you say, Voxquill sends your audio and text to trusted AI providers.</translation>
    </message>
    <message id="privacy.seePolicy">
        <translation>See our privacy policy</translation>
    </message>
    <message id="privacy.consent.failed">
        <translation>Your agreement couldn't be recorded. Check your connection and try again</translation>
    </message>
    <message id="privacy.consent.notNow">
        <translation>Not now</translation>
    </message>
    <message id="privacy.consent.agree">
        <translation>Agree and continue</translation>
    </message>
    <message id="error.timedOut">
        <translation>The request timed out</translation>
    </message>
    <message id="dictation.composer.transcribeFailed">
        <translation>Your question could not be transcribed. Try again, or type it.</translation>
    </message>
    <message id="dictation.tooQuick">
        <translation>That was too quick. Hold the key while you speak.</translation>
    </message>
    <message id="dictation.practice.serverUnreachable">
        <translation>We could not reach the server. Check your connection and try again.</translation>
    </message>
    <message id="dictation.coach.unreachable">
        <translation>The coach could not be reached. Try again in a moment.</translation>
    </message>
    <message id="dictation.updating">
        <translation>Voxquill is updating. Dictation is back in a moment</translation>
    </message>
    <message id="dictionary.category.person">
        <translation>Person</translation>
    </message>
    <message id="dictionary.category.product">
        <translation>Product</translation>
    </message>
    <message id="dictionary.category.organisation">
        <translation>Organisation</translation>
    </message>
    <message id="dictionary.category.term">
        <translation>Term</translation>
    </message>
    <message id="dictionary.category.acronym">
        <translation>Acronym</translation>
    </message>
    <message id="dictionary.category.place">
        <translation>Place</translation>
    </message>
    <message id="dictionary.category.other">
        <translation>Other</translation>
    </message>
    <message id="dictionary.filter.people">
        <translation>People</translation>
    </message>
    <message id="dictionary.filter.products">
        <translation>Products</translation>
    </message>
    <message id="dictionary.filter.organisations">
        <translation>Organisations</translation>
    </message>
    <message id="dictionary.filter.terms">
        <translation>Terms</translation>
    </message>
    <message id="dictionary.filter.acronyms">
        <translation>Acronyms</translation>
    </message>
    <message id="dictionary.filter.places">
        <translation>Places</translation>
    </message>
    <message id="dictionary.add.tooShort">
        <translation>A term needs at least two characters.</translation>
    </message>
    <message id="dictionary.add.tooLong">
        <translation>A term can have at most 64 characters.</translation>
    </message>
    <message id="dictionary.add.already">
        <translation>That term is already in your dictionary.</translation>
    </message>
    <message id="dictionary.add.failed">
        <translation>Couldn’t add the term. Try again.</translation>
    </message>
    <message id="dictionary.add.unsupported %@">
        <translation>Terms can’t contain “%@”.</translation>
    </message>
    <message id="dictionary.add.unsupported.generic">
        <translation>That term contains a character terms can’t use.</translation>
    </message>
    <message id="dictionary.add.notAllowed">
        <translation>That term can’t be added to your dictionary.</translation>
    </message>
    <message id="dictionary.add.identifier">
        <translation>That looks like an identifier, not a word. Add names and terms you say.</translation>
    </message>
    <message id="dictionary.add.try %@">
        <translation>Try “%@”.</translation>
    </message>
    <message id="dictionary.addNew">
        <translation>Add new</translation>
    </message>
    <message id="dictionary.addNewWord">
        <translation>Add a word</translation>
    </message>
    <message id="dictionary.tab.all">
        <translation>All</translation>
    </message>
    <message id="dictionary.tab.learned">
        <translation>Learned</translation>
    </message>
    <message id="dictionary.tab.added">
        <translation>Added by you</translation>
    </message>
    <message id="dictionary.tab.resting">
        <translation>Resting</translation>
    </message>
    <message id="dictionary.tab.notKept">
        <translation>Not kept</translation>
    </message>
    <message id="dictionary.search">
        <translation>Search</translation>
    </message>
    <message id="dictionary.sort.recent">
        <translation>Sort by recent</translation>
    </message>
    <message id="dictionary.sort.az">
        <translation>Sort A–Z</translation>
    </message>
    <message id="dictionary.filter.everything">
        <translation>Everything</translation>
    </message>
    <message id="dictionary.empty.search">
        <translation>No terms match.</translation>
    </message>
    <message id="dictionary.empty.learned">
        <translation>Nothing learned yet. Fix a word after dictating and it shows up here.</translation>
    </message>
    <message id="dictionary.empty.added">
        <translation>You haven’t added any terms yet.</translation>
    </message>
    <message id="dictionary.empty.resting">
        <translation>No resting terms.</translation>
    </message>
    <message id="dictionary.empty.notKept">
        <translation>Nothing was turned down.</translation>
    </message>
    <message id="dictionary.empty.title">
        <translation>Teach Voxquill your words</translation>
    </message>
    <message id="dictionary.empty.body">
        <translation>Names, brands and jargon you say often. Voxquill spells them your way in every take.</translation>
    </message>
    <message id="dictionary.signedOut">
        <translation>Sign in to see your dictionary.</translation>
    </message>
    <message id="dictionary.add.placeholder">
        <translation>A name, brand or term</translation>
    </message>
    <message id="dictionary.add.save">
        <translation>Add</translation>
    </message>
    <message id="dictionary.add.hint">
        <translation>Add the spelling you want to see. Voxquill learns how it sounds.</translation>
    </message>
    <message id="dictionary.add.added %@">
        <translation>Added “%@”.</translation>
    </message>
    <message id="dictionary.add.looksLike">
        <translation>Looks like</translation>
    </message>
    <message id="dictionary.add.or">
        <translation>or</translation>
    </message>
    <message id="dictionary.add.common %@">
        <translation>“%@” is a common word: Voxquill listens for it but keeps your capitals only when you ask.</translation>
    </message>
    <message id="dictionary.add.alwaysCapitals">
        <translation>Always write it this way</translation>
    </message>
    <message id="dictionary.add.capitalsOn %@">
        <translation>“%@” is now always written this way.</translation>
    </message>
    <message id="dictionary.banner.title %@">
        <translation>Your words, spelled *your* way by %@</translation>
    </message>
    <message id="dictionary.banner.body">
        <translation>Voxquill learns names and terms from the fixes you make after a take. Add your own, and rename or remove anything it learned.</translation>
    </message>
    <message id="dictionary.learningOff">
        <translation>Learning is off: context accuracy is turned off in the settings.</translation>
    </message>
    <message id="dictionary.learningOff.fixes">
        <translation>Learning from your fixes is turned off in the settings.</translation>
    </message>
    <message id="dictionary.learningOff.open">
        <translation>Open settings</translation>
    </message>
    <message id="dictionary.learned.a11y">
        <translation>Learned</translation>
    </message>
    <message id="dictionary.row.heardAs %@">
        <translation>heard as %@</translation>
    </message>
    <message id="dictionary.row.used %lld">
        <translation>used %lld×</translation>
    </message>
    <message id="dictionary.row.listenOnly">
        <translation>listen only</translation>
    </message>
    <message id="dictionary.row.listenOnly.help">
        <translation>Helps recognition; transcripts keep the spelling you said.</translation>
    </message>
    <message id="dictionary.row.family %lld">
        <translation>family of %lld</translation>
    </message>
    <message id="dictionary.row.added">
        <translation>added by you</translation>
    </message>
    <message id="dictionary.row.fromFixes %lld">
        <translation>learned from %lld fixes</translation>
    </message>
    <message id="dictionary.row.fromContext">
        <translation>learned from context</translation>
    </message>
    <message id="dictionary.row.learned">
        <translation>learned</translation>
    </message>
    <message id="dictionary.row.restingFor %lld">
        <translation>Resting for %lld days.</translation>
    </message>
    <message id="dictionary.row.removedIn %lld">
        <translation>Removed in %lld days unless you use it.</translation>
    </message>
    <message id="dictionary.row.restingManual">
        <translation>Kept until you remove it.</translation>
    </message>
    <message id="dictionary.edit">
        <translation>Rename</translation>
    </message>
    <message id="dictionary.edit.save">
        <translation>Save</translation>
    </message>
    <message id="dictionary.remove">
        <translation>Remove</translation>
    </message>
    <message id="dictionary.keep">
        <translation>Keep</translation>
    </message>
    <message id="dictionary.categoryMenu">
        <translation>Category</translation>
    </message>
    <message id="dictionary.life.today">
        <translation>today</translation>
    </message>
    <message id="dictionary.life.daysAgo %lld">
        <translation>%lld d ago</translation>
    </message>
    <message id="dictionary.why.title">
        <translation>Why it was kept</translation>
    </message>
    <message id="dictionary.toast.learned">
        <translation>Learned</translation>
    </message>
    <message id="dictionary.toast.fromFixes %lld">
        <translation>from %lld fixes</translation>
    </message>
    <message id="dictionary.toast.change">
        <translation>Change</translation>
    </message>
    <message id="dictionary.toast.undo">
        <translation>Undo</translation>
    </message>
    <message id="dictionary.notKept.refused">
        <translation>Turned down</translation>
    </message>
    <message id="dictionary.notKept.waiting">
        <translation>Waiting</translation>
    </message>
    <message id="dictionary.notKept.addAnyway">
        <translation>Add anyway</translation>
    </message>
    <message id="dictionary.notKept.add">
        <translation>Add</translation>
    </message>
    <message id="window.tab.dictation">
        <translation>Dictation</translation>
    </message>
    <message id="window.tab.coach">
        <translation>Coach</translation>
    </message>
    <message id="window.tab.dictionary">
        <translation>Dictionary</translation>
    </message>
    <message id="window.tab.style">
        <translation>Style</translation>
    </message>
    <message id="window.tab.transforms">
        <translation>Transforms</translation>
    </message>
    <message id="coach.tab.overview">
        <translation>Overview</translation>
    </message>
    <message id="coach.tab.levels">
        <translation>Levels</translation>
    </message>
    <message id="coach.tab.habits">
        <translation>Habits</translation>
    </message>
    <message id="coach.tab.words">
        <translation>Words</translation>
    </message>
    <message id="coach.tab.tips">
        <translation>Tips</translation>
    </message>
    <message id="settings.section.general">
        <translation>General</translation>
    </message>
    <message id="settings.section.system">
        <translation>System</translation>
    </message>
    <message id="settings.section.coach">
        <translation>Coach</translation>
    </message>
    <message id="settings.section.shortcuts">
        <translation>Shortcuts</translation>
    </message>
    <message id="settings.section.experimental">
        <translation>Experimental</translation>
    </message>
    <message id="settings.section.account">
        <translation>Account</translation>
    </message>
    <message id="settings.section.privacy">
        <translation>Privacy</translation>
    </message>
    <message id="window.overlay.transform">
        <translation>Transform</translation>
    </message>
    <message id="window.overlay.firstDoor">
        <translation>Where to dictate first</translation>
    </message>
    <message id="window.overlay.feedback">
        <translation>Send feedback</translation>
    </message>
    <!-- The feedback sheet. -->
    <message id="feedback.title">
        <translation>Send feedback</translation>
    </message>
    <message id="feedback.kind.bug">
        <translation>Something’s wrong</translation>
    </message>
    <message id="feedback.kind.idea">
        <translation>An idea</translation>
    </message>
    <message id="feedback.kind.other">
        <translation>Something else</translation>
    </message>
    <message id="feedback.placeholder.bug">
        <translation>What happened, and what did you expect instead?</translation>
    </message>
    <message id="feedback.placeholder.idea">
        <translation>What would make Voxquill better for you?</translation>
    </message>
    <message id="feedback.placeholder.other">
        <translation>Tell us what’s on your mind.</translation>
    </message>
    <message id="feedback.screenshot.title">
        <translation>Include a screenshot</translation>
    </message>
    <message id="feedback.screenshot.optIn %@">
        <translation>A picture of the %@ window as it was when you opened this sheet.</translation>
    </message>
    <message id="feedback.diagnostics.title">
        <translation>Include diagnostics</translation>
    </message>
    <message id="feedback.diagnostics.detail">
        <translation>Settings, the app’s version and its recent log. Never what you dictated.</translation>
    </message>
    <message id="feedback.failed %@">
        <translation>Your feedback could not be sent: %@</translation>
    </message>
    <message id="feedback.emailInstead">
        <translation>Send it by email instead</translation>
    </message>
    <message id="feedback.footer">
        <translation>We read every message.</translation>
    </message>
    <message id="feedback.send">
        <translation>Send</translation>
    </message>
    <message id="feedback.thanks.title">
        <translation>Thank you!</translation>
    </message>
    <message id="feedback.thanks.detail %lld">
        <translation>Your feedback arrived as report #%lld. We read every one.</translation>
    </message>
    <message id="common.done">
        <translation>Done</translation>
    </message>
    <message id="window.overlay.styleGuide">
        <translation>Style guide</translation>
    </message>
    <message id="window.overlay.consent">
        <translation>AI providers</translation>
    </message>
    <message id="window.screen.onboarding">
        <translation>Welcome to Voxquill</translation>
    </message>
    <message id="window.screen.signIn">
        <translation>Sign in to Voxquill</translation>
    </message>
    <message id="frame.sidebar.feedback">
        <translation>Feedback</translation>
    </message>
    <message id="frame.sidebar.workingOn">
        <translation>Working on</translation>
    </message>
    <message id="frame.sidebar.fixed">
        <translation>Fixed</translation>
    </message>
    <message id="frame.sidebar.allHabits">
        <translation>All habits</translation>
    </message>
    <message id="frame.sidebar.habits.belowThreshold">
        <translation>Keep dictating: your speaking habits show here once the coach has heard enough.</translation>
    </message>
    <message id="frame.sidebar.weeksClean %lld">
        <translation>%lld wk clean</translation>
    </message>
    <message id="frame.sidebar.habit.trend %lld %lld">
        <translation>%1$lld this week, %2$lld last week</translation>
    </message>
    <message id="frame.user.signInPrompt">
        <translation>Sign in to sync your words and habits.</translation>
    </message>
    <message id="frame.user.signIn">
        <translation>Sign in</translation>
    </message>
    <message id="window.status.signedOut">
        <translation>Signed out</translation>
    </message>
    <message id="frame.titlebar.toggleSidebar">
        <translation>Show or hide the sidebar</translation>
    </message>
    <message id="frame.pill.microphone.help">
        <translation>Choose the microphone</translation>
    </message>
    <message id="frame.pill.key.help">
        <translation>Change the dictate key</translation>
    </message>
    <message id="frame.pill.key">
        <translation>Hold</translation>
    </message>
    <message id="frame.pill.languages.help">
        <translation>Choose the languages you speak</translation>
    </message>
    <message id="frame.pill.languages.auto">
        <translation>Any language</translation>
    </message>
    <message id="frame.pill.settings.help">
        <translation>Settings</translation>
    </message>
    <message id="settings.general.microphone.systemDefault">
        <translation>System default</translation>
    </message>
    <message id="mic.fallback %@">
        <translation>%@ is not connected, so another microphone is used.</translation>
    </message>
    <message id="translate.tooltip.on">
        <translation>What you say is typed in English.</translation>
    </message>
    <message id="translate.tooltip.off">
        <translation>Turn on to type what you say in English.</translation>
    </message>
    <message id="translate.chip.on">
        <translation>English</translation>
    </message>
    <message id="translate.chip.off">
        <translation>English</translation>
    </message>
    <message id="menu.checkForUpdates">
        <translation>Check for Updates…</translation>
    </message>
    <message id="menu.restartToUpdate">
        <translation>Restart to Update</translation>
    </message>
    <message id="menu.status.signedOut">
        <translation>Signed out: sign in to dictate</translation>
    </message>
    <message id="menu.fix.signIn">
        <translation>Sign In…</translation>
    </message>
    <message id="menu.status.consent">
        <translation>Waiting for your consent to AI processing</translation>
    </message>
    <message id="menu.fix.consent">
        <translation>Review and Agree…</translation>
    </message>
    <message id="menu.status.accessibility">
        <translation>Accessibility is off: keys and pasting need it</translation>
    </message>
    <message id="menu.fix.accessibility">
        <translation>Turn On Accessibility</translation>
    </message>
    <message id="menu.status.microphone">
        <translation>Microphone access is blocked</translation>
    </message>
    <message id="menu.fix.microphone">
        <translation>Open Sound Settings…</translation>
    </message>
    <message id="menu.status.holdToDictate %@">
        <translation>Hold %@ to dictate</translation>
    </message>
    <message id="menu.handsFree.start">
        <translation>Start Hands-Free</translation>
    </message>
    <message id="menu.handsFree.stop">
        <translation>Stop Hands-Free</translation>
    </message>
    <message id="menu.pasteLast">
        <translation>Paste Last Transcript</translation>
    </message>
    <message id="menu.translate">
        <translation>Translate to English</translation>
    </message>
    <message id="menu.transformSelection">
        <translation>Transform Selection</translation>
    </message>
    <message id="transform.proofread.title">
        <translation>Proofread</translation>
    </message>
    <message id="menu.showFloatingBar">
        <translation>Show Floating Bar</translation>
    </message>
    <message id="menu.open %@">
        <translation>Open %@</translation>
    </message>
    <message id="menu.history">
        <translation>History</translation>
    </message>
    <message id="menu.microphone">
        <translation>Microphone</translation>
    </message>
    <message id="menu.microphone.systemDefault">
        <translation>System Default</translation>
    </message>
    <message id="menu.microphone.systemDefaultNamed %@">
        <translation>System Default (%@)</translation>
    </message>
    <message id="menu.settings">
        <translation>Settings…</translation>
    </message>
    <message id="menu.help">
        <translation>Help</translation>
    </message>
    <message id="menu.help.walkthrough">
        <translation>Walkthrough</translation>
    </message>
    <message id="menu.help.feedback">
        <translation>Send Feedback…</translation>
    </message>
    <message id="menu.help.reset">
        <translation>Reset Voxquill…</translation>
    </message>
    <message id="menu.help.version %@">
        <translation>Version %@</translation>
    </message>
    <message id="menu.quit %@">
        <translation>Quit %@</translation>
    </message>
    <message id="reset.title %@">
        <translation>Reset %@?</translation>
    </message>
    <message id="language.restart.title">
        <translation>Restart to change the language?</translation>
    </message>
    <message id="language.restart.message">
        <translation>Voxquill shows the new language once it starts again.</translation>
    </message>
    <message id="language.restart.now">
        <translation>Restart now</translation>
    </message>
    <message id="language.restart.later">
        <translation>Later</translation>
    </message>
    <message id="menuBarHint.title %@">
        <translation>%@ is still running</translation>
    </message>
    <message id="menuBarHint.body">
        <translation>Closing the window keeps dictation on. Find Voxquill in the panel’s tray to open it again or to quit.</translation>
    </message>
    <message id="menuBarHint.gotIt">
        <translation>Got it</translation>
    </message>
    <message id="reset.message">
        <translation>This signs you out, forgets every preference on this computer and starts the application again.</translation>
    </message>
    <message id="reset.confirm">
        <translation>Reset</translation>
    </message>
    <message id="floatbar.app.shortcuts.hint">
        <translation>Click a key to record a new one.</translation>
    </message>
    <message id="shortcuts.capture.timedOut">
        <translation>Nothing was pressed. Click to try again.</translation>
    </message>
    <message id="common.skip">
        <translation>Skip</translation>
    </message>
    <message id="onboarding.setting.title %@">
        <translation>Setting up %@…</translation>
    </message>
    <message id="onboarding.signIn.title">
        <translation>Sign in to Voxquill</translation>
    </message>
    <message id="onboarding.signIn.subtitle">
        <translation>Your dictionary, style and history follow your account from one computer to the next.</translation>
    </message>
    <message id="onboarding.signIn.apple">
        <translation>Continue with Apple</translation>
    </message>
    <message id="onboarding.signIn.google">
        <translation>Continue with Google</translation>
    </message>
    <message id="account.or">
        <translation>or</translation>
    </message>
    <message id="account.useUsername">
        <translation>Use a username</translation>
    </message>
    <message id="signIn.waitingForBrowser %@">
        <translation>Waiting for %@…</translation>
    </message>
    <message id="signIn.lookAround">
        <translation>Look around first</translation>
    </message>
    <message id="account.lost">
        <translation>Lost your account?</translation>
    </message>
    <message id="account.lost.link">
        <translation>Recover it</translation>
    </message>
    <message id="onboarding.signIn.footer %1$@ %2$@">
        <translation>By continuing you accept the [Terms](%1$@) and the [Privacy Policy](%2$@).</translation>
    </message>
    <message id="onboarding.signIn.hero">
        <translation>Say it once. *Send it right.*</translation>
    </message>
    <message id="onboarding.signIn.messages">
        <translation>Messages</translation>
    </message>
    <message id="onboarding.signIn.ilvane">
        <translation>Can you send me the notes from this morning before lunch?</translation>
    </message>
    <message id="onboarding.signIn.reply">
        <translation>Sure, I'll send them over in ten minutes.</translation>
    </message>
    <message id="onboarding.sample.tipBefore">
        <translation>so um basically</translation>
    </message>
    <message id="onboarding.sample.tipAfter">
        <translation>In short</translation>
    </message>
    <message id="signIn.google.button">
        <translation>Sign in with Google</translation>
    </message>
    <message id="signIn.apple.button">
        <translation>Sign in with Apple</translation>
    </message>
    <message id="signIn.browser.fallback">
        <translation>your browser</translation>
    </message>
    <message id="settings.general.google.unavailable">
        <translation>Google sign-in isn't available right now.</translation>
    </message>
    <message id="signIn.error.apple.missingIdentityToken">
        <translation>The sign-in answer had no identity token. Please try again.</translation>
    </message>
    <message id="signIn.error.stateMismatch">
        <translation>The sign-in answer didn't belong to this sign-in. Please try again.</translation>
    </message>
    <message id="signIn.error.apple.timedOut">
        <translation>The sign-in took too long. Please try again.</translation>
    </message>
    <message id="signIn.error.google.timedOut">
        <translation>The sign-in took too long. Please try again.</translation>
    </message>
    <message id="signIn.error.apple.refused">
        <translation>Apple didn't complete the sign-in.</translation>
    </message>
    <message id="signIn.error.google.refused">
        <translation>Google didn't complete the sign-in.</translation>
    </message>
    <message id="signIn.error.google.missingCode">
        <translation>Google's answer had no sign-in code. Please try again.</translation>
    </message>
    <message id="signIn.error.google.badAddress">
        <translation>The Google sign-in page address isn't valid.</translation>
    </message>
    <message id="signIn.error.google.noPort">
        <translation>Couldn't listen for the sign-in answer.</translation>
    </message>
    <message id="signIn.error.google.noPort.detail %@">
        <translation>Couldn't listen for the sign-in answer: %@</translation>
    </message>
    <message id="signIn.error.noBrowser">
        <translation>Couldn't open your browser.</translation>
    </message>
    <message id="settings.general.google.rejected">
        <translation>Google sign-in was rejected. Please try again.</translation>
    </message>
    <message id="signIn.browserPage.signedIn.title">
        <translation>You're signed in</translation>
    </message>
    <message id="signIn.browserPage.signedIn.detail">
        <translation>You can close this tab and go back to Voxquill.</translation>
    </message>
    <message id="signIn.browserPage.failed.title">
        <translation>Sign-in didn't complete</translation>
    </message>
    <message id="signIn.browserPage.failed.detail">
        <translation>Go back to Voxquill and try again.</translation>
    </message>
    <message id="signIn.browserPage.open %@">
        <translation>Open %@</translation>
    </message>
    <message id="frame.settings.version %@ %@">
        <translation>%@ %@</translation>
    </message>
    <message id="window.sidebar.settings">
        <translation>Settings</translation>
    </message>
    <message id="settings.general.shortcut.title">
        <translation>Dictate shortcut</translation>
    </message>
    <message id="frame.settings.change">
        <translation>Change</translation>
    </message>
    <message id="settings.general.howTo.hold %@">
        <translation>Hold %@ and speak, then let go.</translation>
    </message>
    <message id="settings.general.microphone.title">
        <translation>Microphone</translation>
    </message>
    <message id="settings.general.microphone.systemDefaultNamed %@">
        <translation>System default (%@)</translation>
    </message>
    <message id="settings.dictation.languages.title">
        <translation>Languages you speak</translation>
    </message>
    <message id="settings.dictation.languages.ordered">
        <translation>Listed in order of importance.</translation>
    </message>
    <message id="settings.dictation.languages.auto %lld">
        <translation>Detected automatically. Add up to %lld to help recognition.</translation>
    </message>
    <message id="settings.general.appLanguage.title">
        <translation>App language</translation>
    </message>
    <message id="settings.language.pending %@">
        <translation>Restart %@ to use the new language.</translation>
    </message>
    <message id="settings.language.systemDefault">
        <translation>System default</translation>
    </message>
    <message id="settings.general.showTips.title">
        <translation>Show tips</translation>
    </message>
    <message id="settings.general.showTips.detail">
        <translation>Short hints about features you have not tried yet.</translation>
    </message>
    <message id="language.add">
        <translation>Add language</translation>
    </message>
    <message id="language.add.limit %lld">
        <translation>Up to %lld languages</translation>
    </message>
    <message id="language.remove %@">
        <translation>Remove %@</translation>
    </message>
    <message id="settings.general.launchAtLogin.title">
        <translation>Launch at login</translation>
    </message>
    <message id="settings.general.launchAtLogin.needsApproval">
        <translation>Waiting for your approval in the system settings.</translation>
    </message>
    <message id="settings.general.showInDock.title">
        <translation>Show in the taskbar</translation>
    </message>
    <message id="settings.system.dock.detail">
        <translation>The icon stays while the main window is open.</translation>
    </message>
    <message id="settings.system.position.title">
        <translation>Bar position</translation>
    </message>
    <message id="settings.system.position.detail">
        <translation>Where the dictation bar rests along the bottom of the screen.</translation>
    </message>
    <message id="settings.system.position.hiddenUntil %@">
        <translation>Hidden until %@</translation>
    </message>
    <message id="settings.system.position.showNow">
        <translation>Show now</translation>
    </message>
    <message id="settings.general.quietAudio.title">
        <translation>Quiet other audio</translation>
    </message>
    <message id="settings.system.quietAudio.detail">
        <translation>Lowers the volume of other sound while you dictate.</translation>
    </message>
    <message id="settings.general.pointerMic.title">
        <translation>Microphone at the pointer</translation>
    </message>
    <message id="settings.general.pointerMic.detail">
        <translation>Shows a small microphone beside the pointer while you dictate.</translation>
    </message>
    <message id="settings.coach.tips.title">
        <translation>Speaking coach</translation>
    </message>
    <message id="settings.coach.tips.detail">
        <translation>Tips on how you speak, shown after a dictation.</translation>
    </message>
    <message id="settings.coach.display.title">
        <translation>What the coach shows</translation>
    </message>
    <message id="coach.display.starter">
        <translation>Starter</translation>
    </message>
    <message id="coach.display.full">
        <translation>Full</translation>
    </message>
    <message id="coach.display.starter.blurb">
        <translation>A short tip now and then.</translation>
    </message>
    <message id="coach.display.full.blurb">
        <translation>Every tip, with the details.</translation>
    </message>
    <message id="settings.coach.dwell.title">
        <translation>How long tips stay</translation>
    </message>
    <message id="coach.dwell.brief">
        <translation>Brief</translation>
    </message>
    <message id="coach.dwell.standard">
        <translation>Standard</translation>
    </message>
    <message id="coach.dwell.long">
        <translation>Long</translation>
    </message>
    <message id="settings.coach.dwell.option %@ %lld">
        <translation>%@ (%lld s)</translation>
    </message>
    <message id="onboarding.practice.silence">
        <translation>Nothing was heard. Try again a little louder.</translation>
    </message>
    <message id="coach.dwell.brief.blurb %lld">
        <translation>A quick look: a tip stays %lld seconds.</translation>
    </message>
    <message id="coach.dwell.standard.blurb %lld">
        <translation>Time to read: a tip stays %lld seconds.</translation>
    </message>
    <message id="coach.dwell.long.blurb %lld">
        <translation>No hurry: a tip stays %lld seconds.</translation>
    </message>
    <message id="settings.coach.level.title">
        <translation>Level estimate</translation>
    </message>
    <message id="settings.coach.level.detail">
        <translation>Scores your dictations to show your progress.</translation>
    </message>
    <message id="settings.feedback.privacyNote">
        <translation>Coaching reads only what you dictate, never what you type.</translation>
    </message>
    <message id="settings.feedback.progressNote">
        <translation>Your scores are kept with your account and never shared.</translation>
    </message>
    <message id="settings.feedback.privacyPolicy">
        <translation>Privacy policy</translation>
    </message>
    <message id="shortcuts.permission.title">
        <translation>Accessibility is off</translation>
    </message>
    <message id="shortcuts.permission.detail">
        <translation>Shortcuts work in other applications only while the accessibility bus is on.</translation>
    </message>
    <message id="shortcuts.permission.openSettings">
        <translation>Turn on</translation>
    </message>
    <message id="shortcuts.translateInto.title">
        <translation>Translate into</translation>
    </message>
    <message id="shortcuts.translateInto.detail">
        <translation>What you say in another language is written in this one.</translation>
    </message>
    <message id="shortcuts.translateInto.english">
        <translation>English</translation>
    </message>
    <message id="shortcuts.warning.noModifier">
        <translation>A shortcut without Ctrl, Alt, Shift or Super takes that key away from your typing.</translation>
    </message>
    <message id="shortcuts.help %@ %@">
        <translation>Shortcuts can be a modifier held alone, such as %@, or a mouse button with a key, such as %@.</translation>
    </message>
    <message id="shortcuts.gesture.proofread.note">
        <translation>Also in the menu of a selection.</translation>
    </message>
    <message id="shortcuts.dictation.subtitle">
        <translation>Hold to dictate, release to paste.</translation>
    </message>
    <message id="shortcuts.handsFree.subtitle">
        <translation>Press to dictate without holding, press again to stop.</translation>
    </message>
    <message id="shortcuts.toggleTranslate.subtitle">
        <translation>Turns translation into English on or off.</translation>
    </message>
    <message id="shortcuts.pasteAgain.subtitle">
        <translation>Pastes your last dictation again.</translation>
    </message>
    <message id="shortcuts.proofread.subtitle">
        <translation>Corrects the selected text.</translation>
    </message>
    <message id="settings.dictation.context.title">
        <translation>Context accuracy</translation>
    </message>
    <message id="settings.experimental.context.detail">
        <translation>Reads the text around the cursor to spell names and terms right.</translation>
    </message>
    <message id="settings.experimental.learnFixes.title">
        <translation>Learn from fixes</translation>
    </message>
    <message id="settings.experimental.learnFixes.detail">
        <translation>Adds the words you correct after a dictation to your dictionary.</translation>
    </message>
    <message id="settings.experimental.early.title">
        <translation>Early updates</translation>
    </message>
    <message id="settings.experimental.early.detail">
        <translation>This installation receives new versions before everyone else.</translation>
    </message>
    <message id="settings.dictation.context.on">
        <translation>Context accuracy reads the focused text field while you dictate. Nothing is kept.</translation>
    </message>
    <message id="settings.dictation.context.off">
        <translation>Context accuracy is off: nothing but your voice is sent.</translation>
    </message>
    <message id="settings.experimental.openDictionary">
        <translation>Open dictionary</translation>
    </message>
    <message id="settings.privacy.training.title">
        <translation>Never used for training</translation>
    </message>
    <message id="settings.privacy.training.detail">
        <translation>Your dictations are not used to train models.</translation>
    </message>
    <message id="settings.privacy.keepAudio.title">
        <translation>Keep recordings</translation>
    </message>
    <message id="settings.privacy.keepAudio.detail %lld">
        <translation>Keeps the audio of your last %lld dictations in the history.</translation>
    </message>
    <message id="history.keepAudio.help">
        <translation>Recordings of failed dictations are kept either way, so you can retry them.</translation>
    </message>
    <message id="settings.general.signOut">
        <translation>Sign out</translation>
    </message>
    <message id="settings.account.delete.title">
        <translation>Delete account</translation>
    </message>
    <message id="settings.account.delete.confirmDetail">
        <translation>Your account and its data are deleted for good.</translation>
    </message>
    <message id="settings.account.delete.start">
        <translation>Delete…</translation>
    </message>
    <message id="settings.feedback.delete.keep">
        <translation>Keep</translation>
    </message>
    <message id="settings.account.delete.confirm">
        <translation>Delete account</translation>
    </message>
    <message id="settings.general.terms">
        <translation>Terms</translation>
    </message>
    <message id="settings.general.privacy">
        <translation>Privacy</translation>
    </message>
    <message id="settings.general.signedOut.body">
        <translation>Sign in to dictate, keep your settings and words across devices, and see your progress.</translation>
    </message>
    <message id="settings.general.legalNotice %@ %@">
        <translation>By signing in you agree to the [Terms](%1$@) and the [Privacy Policy](%2$@).</translation>
    </message>
    <message id="account.settings.usernameKind">
        <translation>Username account</translation>
    </message>
    <message id="settings.general.account.signedIn">
        <translation>Signed in</translation>
    </message>
    <message id="account.settings.signsOutOthers">
        <translation>Changing it signs you out on your other devices.</translation>
    </message>
    <message id="account.settings.change">
        <translation>Change</translation>
    </message>
    <message id="account.settings.currentPassword">
        <translation>Current password</translation>
    </message>
    <message id="account.settings.changePassword">
        <translation>Change password</translation>
    </message>
    <message id="account.settings.newCodeWarning">
        <translation>Your old code stops working at once.</translation>
    </message>
    <message id="account.settings.codeDetail">
        <translation>Lets you set a new password if you forget yours.</translation>
    </message>
    <message id="account.settings.newCodeConfirm">
        <translation>Make new code</translation>
    </message>
    <message id="account.settings.newCode">
        <translation>New code</translation>
    </message>
    <message id="account.settings.passwordChanged">
        <translation>Password changed.</translation>
    </message>
    <message id="style.tab.cleanup">
        <translation>Cleanup</translation>
    </message>
    <message id="style.guide.open">
        <translation>Style guide</translation>
    </message>
    <message id="style.banner.personal">
        <translation>Personal messages</translation>
    </message>
    <message id="style.banner.work">
        <translation>Work messages</translation>
    </message>
    <message id="style.banner.email">
        <translation>Email</translation>
    </message>
    <message id="style.banner.other">
        <translation>Everything else</translation>
    </message>
    <message id="style.banner.apps">
        <translation>Text you dictate into these apps is written in the style you pick below.</translation>
    </message>
    <message id="style.banner.other.body">
        <translation>Notes, documents, AI chats and every app not listed under another tab use this style.</translation>
    </message>
    <message id="style.cleanupOff">
        <translation>Cleanup is off, so your words are pasted as you said them and these styles don't apply.</translation>
    </message>
    <message id="style.cleanupOff.open">
        <translation>Open cleanup</translation>
    </message>
    <message id="style.addApp">
        <translation>+ Add app</translation>
    </message>
    <message id="style.addApp.help">
        <translation>Choose apps whose text should be written in this style</translation>
    </message>
    <message id="style.addApp.prompt %@">
        <translation>Add to %@</translation>
    </message>
    <message id="style.addApp.title">
        <translation>Choose apps</translation>
    </message>
    <message id="style.addApp.empty">
        <translation>No installed apps were found.</translation>
    </message>
    <message id="style.removeApp %@">
        <translation>Remove %@</translation>
    </message>
    <message id="style.cleanup.title">
        <translation>How much should your words be cleaned up?</translation>
    </message>
    <message id="style.cleanup.body.before">
        <translation>Cleanup tidies what you say before it is pasted. You can always see the original under</translation>
    </message>
    <message id="style.cleanup.body.after">
        <translation> in your history.</translation>
    </message>
    <message id="style.cleanup.off.short">
        <translation>Exactly what you said</translation>
    </message>
    <message id="style.cleanup.light.short">
        <translation>Fillers out, punctuation in</translation>
    </message>
    <message id="style.cleanup.medium.short">
        <translation>Smoother sentences</translation>
    </message>
    <message id="style.cleanup.high.short">
        <translation>As short and clear as possible</translation>
    </message>
    <message id="style.cleanup.does.caption %@">
        <translation>What %@ does</translation>
    </message>
    <message id="style.cleanup.does.verbatim">
        <translation>Keeps every word as you said it</translation>
    </message>
    <message id="style.cleanup.does.keepsStarts">
        <translation>Keeps false starts and repeated words</translation>
    </message>
    <message id="style.cleanup.does.noTranslate">
        <translation>Never translates what you said</translation>
    </message>
    <message id="style.cleanup.does.fillers">
        <translation>Removes fillers like um and uh</translation>
    </message>
    <message id="style.cleanup.does.changeMind">
        <translation>Keeps only what you meant when you change your mind mid-sentence</translation>
    </message>
    <message id="style.cleanup.does.punctuation">
        <translation>Adds punctuation and capital letters</translation>
    </message>
    <message id="style.cleanup.does.lists">
        <translation>Turns spoken lists into bulleted lists</translation>
    </message>
    <message id="style.cleanup.does.phrasing">
        <translation>Smooths awkward phrasing</translation>
    </message>
    <message id="style.cleanup.does.shortest">
        <translation>Rewrites for the shortest clear version</translation>
    </message>
    <message id="style.guide.intro.title %@">
        <translation>Make %@ write *like you*</translation>
    </message>
    <message id="style.guide.intro.sub">
        <translation>Four quick questions: how you write in each kind of app.</translation>
    </message>
    <message id="style.guide.start">
        <translation>Get started</translation>
    </message>
    <message id="style.guide.q.personal">
        <translation>How do you text *friends and family*?</translation>
    </message>
    <message id="style.guide.q.work">
        <translation>How do you write in *work chat*?</translation>
    </message>
    <message id="style.guide.q.email">
        <translation>How do you write *emails*?</translation>
    </message>
    <message id="style.guide.q.other">
        <translation>And *everywhere else*?</translation>
    </message>
    <message id="style.guide.hint">
        <translation>Pick the card that sounds most like you.</translation>
    </message>
    <message id="style.guide.next">
        <translation>Next</translation>
    </message>
    <message id="style.guide.done.title">
        <translation>You're all set</translation>
    </message>
    <message id="style.guide.done.note">
        <translation>Your styles are saved. Dictate into any app and your words come out the way you write there.</translation>
    </message>
    <message id="style.guide.done.small">
        <translation>You can change them any time on the Style page.</translation>
    </message>
    <message id="style.guide.progress %lld %lld">
        <translation>Question %lld of %lld</translation>
    </message>
    <message id="floatbar.recent.justNow">
        <translation>just now</translation>
    </message>
    <message id="floatbar.recent.meta %@ %@">
        <translation>%1$@ · %2$@</translation>
    </message>
    <message id="floatbar.recent.empty">
        <translation>Nothing dictated yet.</translation>
    </message>
    <message id="floatbar.recent.hint">
        <translation>Click a dictation to paste it again.</translation>
    </message>
    <message id="floatbar.hide.heading">
        <translation>Hide the bar for</translation>
    </message>
    <message id="floatbar.hide.oneMinute">
        <translation>One minute</translation>
    </message>
    <message id="floatbar.hide.fiveMinutes">
        <translation>Five minutes</translation>
    </message>
    <message id="floatbar.hide.oneHour">
        <translation>One hour</translation>
    </message>
    <message id="floatbar.hide.twelveHours">
        <translation>Twelve hours</translation>
    </message>
    <message id="floatbar.transforms.heading">
        <translation>Transforms</translation>
    </message>
    <message id="floatbar.transforms.hint">
        <translation>Select text in any application, then pick a transform.</translation>
    </message>
    <message id="floatbar.app.in %@">
        <translation>In %@</translation>
    </message>
    <message id="floatbar.app.fallbackName">
        <translation>this application</translation>
    </message>
    <message id="floatbar.app.tone">
        <translation>Tone</translation>
    </message>
    <message id="floatbar.app.cleanup">
        <translation>Cleanup</translation>
    </message>
    <message id="floatbar.app.microphone">
        <translation>Microphone</translation>
    </message>
    <message id="floatbar.app.languages">
        <translation>Languages</translation>
    </message>
    <message id="floatbar.app.shortcuts">
        <translation>Shortcuts</translation>
    </message>
    <message id="floatbar.app.coaching">
        <translation>Coaching</translation>
    </message>
    <message id="floatbar.app.position">
        <translation>Bar position</translation>
    </message>
    <message id="barPosition.label">
        <translation>Bar position</translation>
    </message>
    <message id="barPosition.left">
        <translation>Left</translation>
    </message>
    <message id="barPosition.center">
        <translation>Center</translation>
    </message>
    <message id="barPosition.right">
        <translation>Right</translation>
    </message>
    <message id="barPosition.bottomLeft">
        <translation>Bottom left</translation>
    </message>
    <message id="barPosition.bottomCenter">
        <translation>Bottom center</translation>
    </message>
    <message id="barPosition.bottomRight">
        <translation>Bottom right</translation>
    </message>
    <message id="floatbar.app.languages.auto">
        <translation>Automatic</translation>
    </message>
    <message id="floatbar.dictate.withKey %@">
        <translation>Dictate hands-free (%@)</translation>
    </message>
    <message id="floatbar.paste">
        <translation>Paste last dictation</translation>
    </message>
    <message id="floatbar.pasted">
        <translation>Pasted</translation>
    </message>
    <message id="floatbar.app.label %@ %@ %@">
        <translation>%1$@ · %2$@ · %3$@ cleanup</translation>
    </message>
    <message id="floatbar.hide">
        <translation>Hide the bar</translation>
    </message>
    <message id="coach.habits.perWeek %lld">
        <translation>%lld last week</translation>
    </message>
    <message id="coach.habits.since %@">
        <translation>Fixed since %@</translation>
    </message>
    <message id="coach.habits.weeksClean %lld">
        <translation>%lld weeks clean</translation>
    </message>
    <message id="coach.levels.between %@">
        <translation>Between you and %@</translation>
    </message>
    <message id="coach.levels.ielts %@">
        <translation>IELTS %@</translation>
    </message>
    <message id="coach.overview.chip.level %@">
        <translation>Level %@</translation>
    </message>
    <message id="coach.overview.chip.topSlip %@">
        <translation>Top slip: %@</translation>
    </message>
    <message id="coach.overview.chip.wins %lld">
        <translation>%lld wins this week</translation>
    </message>
    <message id="coach.overview.chip.wpm %lld">
        <translation>%lld words a minute</translation>
    </message>
    <message id="coach.overview.oneThing.count %lld">
        <translation>%lld times this week</translation>
    </message>
    <message id="coach.overview.oneThing.trend %lld %lld">
        <translation>%lld times this week, %lld last week</translation>
    </message>
    <message id="coach.levels.upFrom %@ %@">
        <translation>Up from %@ in %@</translation>
    </message>
    <message id="coach.levels.startedHere %@">
        <translation>You started here in %@</translation>
    </message>
    <message id="coach.overview.bestSentence">
        <translation>Your best sentence</translation>
    </message>
    <message id="coach.overview.bestSentence.private">
        <translation>Only you see this sentence: it comes from your own history on this computer.</translation>
    </message>
    <message id="coach.overview.bestSentence.when %@ %@">
        <translation>Spoken at %@ level, on %@</translation>
    </message>
    <message id="coach.overview.stepUp %@">
        <translation>One step up to %@</translation>
    </message>
    <message id="coach.overview.weeksClean %lld">
        <translation>%lld weeks clean</translation>
    </message>
    <message id="coach.signedOut">
        <translation>Sign in to see what the coach has learned.</translation>
    </message>
    <message id="insight.key.words">
        <translation>Words</translation>
    </message>
    <message id="insight.key.slipsPer100">
        <translation>Slips per 100 words</translation>
    </message>
    <message id="insight.key.wpm">
        <translation>Words per minute</translation>
    </message>
    <message id="coach.tips.empty">
        <translation>No tips yet. What the coach suggests about your takes will show here.</translation>
    </message>
    <message id="coach.trend.falling">
        <translation>Falling</translation>
    </message>
    <message id="coach.trend.new">
        <translation>New</translation>
    </message>
    <message id="coach.trend.rising">
        <translation>Rising</translation>
    </message>
    <message id="coach.trend.steady">
        <translation>Steady</translation>
    </message>
    <message id="common.loading">
        <translation>Loading…</translation>
    </message>
    <message id="insight.bestHour">
        <translation>Your best hours</translation>
    </message>
    <message id="insight.bestHour.detail">
        <translation>Slips per 100 words by the hour you spoke.</translation>
    </message>
    <message id="insight.byApp">
        <translation>Where you speak</translation>
    </message>
    <message id="insight.byApp.detail">
        <translation>Slips per 100 words in each application.</translation>
    </message>
    <message id="insight.calendar">
        <translation>Your streak</translation>
    </message>
    <message id="insight.calendar.detail">
        <translation>The days you spoke, and the days you beat a habit.</translation>
    </message>
    <message id="insight.changing">
        <translation>Mistakes that are changing</translation>
    </message>
    <message id="insight.changing.detail">
        <translation>Slips that came up more or less often than before.</translation>
    </message>
    <message id="insight.delta.best %lld">
        <translation>Best: %lld</translation>
    </message>
    <message id="insight.delta.down %lld">
        <translation>%lld%% less than last week</translation>
    </message>
    <message id="insight.delta.slipsDown %@">
        <translation>Down from %@</translation>
    </message>
    <message id="insight.delta.slipsUp %@">
        <translation>Up from %@</translation>
    </message>
    <message id="insight.delta.up %lld">
        <translation>%lld%% more than last week</translation>
    </message>
    <message id="insight.howMuch">
        <translation>How much, how well</translation>
    </message>
    <message id="insight.howMuch.detail">
        <translation>Words spoken each day beside slips per 100 words.</translation>
    </message>
    <message id="insight.slipsPer100">
        <translation>Slips per 100 words</translation>
    </message>
    <message id="insight.speed">
        <translation>Speed and slips</translation>
    </message>
    <message id="insight.speed.detail">
        <translation>Words a minute beside slips per 100 words.</translation>
    </message>
    <message id="insight.streak">
        <translation>Day streak</translation>
    </message>
    <message id="insight.value.per100 %@">
        <translation>%@ per 100</translation>
    </message>
    <message id="insight.value.slips %lld">
        <translation>%lld slips</translation>
    </message>
    <message id="insight.wordsOwned">
        <translation>Words you own</translation>
    </message>
    <message id="insight.wordsThisWeek">
        <translation>Words this week</translation>
    </message>
    <message id="level.goal.A2">
        <translation>Link short phrases into simple sentences</translation>
    </message>
    <message id="level.goal.B1">
        <translation>Join ideas into connected speech</translation>
    </message>
    <message id="level.goal.B2">
        <translation>Argue a point with reasons</translation>
    </message>
    <message id="level.goal.C1">
        <translation>Speak fluently and flexibly</translation>
    </message>
    <message id="level.goal.C2">
        <translation>Say exactly what you mean, with nuance</translation>
    </message>
    <message id="level.name.A1">
        <translation>Beginner</translation>
    </message>
    <message id="level.name.A2">
        <translation>Elementary</translation>
    </message>
    <message id="level.name.B1">
        <translation>Intermediate</translation>
    </message>
    <message id="level.name.B2">
        <translation>Upper intermediate</translation>
    </message>
    <message id="level.name.C1">
        <translation>Advanced</translation>
    </message>
    <message id="level.name.C2">
        <translation>Proficient</translation>
    </message>
    <message id="level.summary.A1">
        <translation>You use single words and set phrases.</translation>
    </message>
    <message id="level.summary.A2">
        <translation>You speak in short, simple sentences.</translation>
    </message>
    <message id="level.summary.B1">
        <translation>You link ideas, with some errors along the way.</translation>
    </message>
    <message id="level.summary.B2">
        <translation>You explain and argue clearly, with few slips.</translation>
    </message>
    <message id="level.summary.C1">
        <translation>You speak fluently and choose your words with care.</translation>
    </message>
    <message id="level.summary.C2">
        <translation>You speak with precision and ease.</translation>
    </message>
    <message id="report.dimension.coherence">
        <translation>Coherence</translation>
    </message>
    <message id="report.dimension.fluency">
        <translation>Fluency</translation>
    </message>
    <message id="report.dimension.grammar">
        <translation>Grammar</translation>
    </message>
    <message id="report.dimension.vocabulary">
        <translation>Vocabulary</translation>
    </message>
    <message id="coach.levels.next %@ %@ %@">
        <translation>Next: %@, %@ (IELTS %@)</translation>
    </message>
    <message id="coach.header.week %@ %@">
        <translation>%@ – %@</translation>
    </message>
    <message id="coach.overview.thisWeek">
        <translation>This week</translation>
    </message>
    <message id="coach.overview.belowThreshold">
        <translation>Keep speaking: the coach needs a few more words before it can say much.</translation>
    </message>
    <message id="coach.overview.oneThing">
        <translation>The one thing</translation>
    </message>
    <message id="coach.overview.youFixedIt">
        <translation>You fixed it</translation>
    </message>
    <message id="report.englishOnly">
        <translation>The coach covers English only.</translation>
    </message>
    <message id="coach.levels.youSpeak.before">
        <translation>You speak at </translation>
    </message>
    <message id="coach.levels.ladder.before">
        <translation>The </translation>
    </message>
    <message id="coach.levels.ladder.word">
        <translation>ladder</translation>
    </message>
    <message id="coach.levels.none">
        <translation>Speak a little more and the coach will place you on the ladder.</translation>
    </message>
    <message id="coach.levels.nextStep">
        <translation>Next step</translation>
    </message>
    <message id="coach.levels.youAreHere">
        <translation>You are here</translation>
    </message>
    <message id="coach.levels.workOnThese">
        <translation>Work on these</translation>
    </message>
    <message id="coach.levels.footnote">
        <translation>Levels follow the Common European Framework; IELTS ranges are a rough guide.</translation>
    </message>
    <message id="coach.levels.early">
        <translation>An early estimate: it settles as you speak more.</translation>
    </message>
    <message id="report.share.button">
        <translation>Share</translation>
    </message>
    <message id="report.share.save.title">
        <translation>Save the score card</translation>
    </message>
    <message id="report.share.fileName">
        <translation>Voxquill score card</translation>
    </message>
    <message id="report.share.copyImage">
        <translation>Copy image</translation>
    </message>
    <message id="coach.habits.working.detail">
        <translation>Habits the coach is helping you with, most frequent first.</translation>
    </message>
    <message id="coach.habits.fixed.detail">
        <translation>Habits that have stayed away.</translation>
    </message>
    <message id="coach.habits.working.empty">
        <translation>Nothing to work on yet.</translation>
    </message>
    <message id="coach.habits.fixed.empty">
        <translation>No habits fixed yet.</translation>
    </message>
    <message id="coach.page.sections">
        <translation>Coach sections</translation>
    </message>
    <message id="frame.habit.fallbackTitle">
        <translation>Habit</translation>
    </message>
    <message id="habit.said.title">
        <translation>What you said</translation>
    </message>
    <message id="habit.said.aside">
        <translation>Recent examples</translation>
    </message>
    <message id="habit.said.privacy">
        <translation>Only you can see what you said.</translation>
    </message>
    <message id="habit.inside.title">
        <translation>Inside this habit</translation>
    </message>
    <message id="habit.inside.aside">
        <translation>Similar slips, grouped</translation>
    </message>
    <message id="habit.inside.pending">
        <translation>The coach is still grouping your examples.</translation>
    </message>
    <message id="habit.inside.count %lld %lld">
        <translation>%lld of %lld</translation>
    </message>
    <message id="habit.header.working %@">
        <translation>Working on it since %@</translation>
    </message>
    <message id="habit.header.fixed %@">
        <translation>Fixed since %@</translation>
    </message>
    <message id="habit.badge.fixed %lld">
        <translation>Fixed · %lld clean weeks</translation>
    </message>
    <message id="habit.badge.trend %lld %lld">
        <translation>%lld this week, %lld the week before</translation>
    </message>
    <message id="habit.badge.thisWeek %lld">
        <translation>%lld this week</translation>
    </message>
    <message id="habit.chart.title">
        <translation>Week by week</translation>
    </message>
    <message id="habit.chart.aside">
        <translation>Slips per 100 words</translation>
    </message>
    <message id="habit.chart.thisWeek">
        <translation>This week</translation>
    </message>
    <message id="habit.toFixed.title">
        <translation>To count as fixed</translation>
    </message>
    <message id="habit.toFixed.meaning">
        <translation>When every condition is met, the coach counts the habit as fixed and keeps watching it.</translation>
    </message>
    <message id="habit.watching.title">
        <translation>Still watching</translation>
    </message>
    <message id="habit.watching.detail">
        <translation>This habit is fixed. The coach keeps an eye on it and tells you if it comes back.</translation>
    </message>
    <message id="habit.condition.rate %@">
        <translation>At most %@ slips per 100 words</translation>
    </message>
    <message id="habit.condition.rate.now %@">
        <translation>now %@</translation>
    </message>
    <message id="habit.condition.recent %lld">
        <translation>No slips in your last %lld takes</translation>
    </message>
    <message id="habit.condition.recent.now %lld">
        <translation>now %lld</translation>
    </message>
    <message id="habit.condition.wild %lld">
        <translation>Said right on your own %lld times</translation>
    </message>
    <message id="habit.condition.wild.now %lld">
        <translation>now %lld</translation>
    </message>
    <message id="habit.where.title">
        <translation>Where it slips</translation>
    </message>
    <message id="habit.where.slips %lld">
        <translation>%lld slips</translation>
    </message>
    <message id="share.header">
        <translation>Speaking report</translation>
    </message>
    <message id="share.percentile %lld">
        <translation>Top %lld%%</translation>
    </message>
    <message id="share.percentile.detail">
        <translation>of speakers</translation>
    </message>
    <message id="share.footer">
        <translation>Scored on everyday speech over the last 90 days.</translation>
    </message>
    <message id="report.share.note">
        <translation>A picture of your scores, to paste anywhere.</translation>
    </message>
    <message id="coach.words.caught %@ %lld">
        <translation>Caught first on %@, said right %lld times since</translation>
    </message>
    <message id="coach.words.suggested %lld">
        <translation>Said right %lld times</translation>
    </message>
    <message id="coach.words.insteadOf %@">
        <translation>instead of “%@”</translation>
    </message>
    <message id="coach.words.title.before">
        <translation>Your words, </translation>
    </message>
    <message id="coach.words.title.now">
        <translation>now</translation>
    </message>
    <message id="coach.words.detail">
        <translation>Words the coach suggested and how often you have used them since.</translation>
    </message>
    <message id="coach.words.stat.fixed">
        <translation>Habits fixed</translation>
    </message>
    <message id="coach.words.stat.used">
        <translation>Words in use</translation>
    </message>
    <message id="coach.words.stat.latest">
        <translation>Latest win</translation>
    </message>
    <message id="coach.words.thenNow">
        <translation>Then and now</translation>
    </message>
    <message id="coach.words.thenNow.empty">
        <translation>No suggested words used yet.</translation>
    </message>
    <message id="coach.words.tryNext">
        <translation>Try next</translation>
    </message>
    <message id="coach.words.notYet">
        <translation>not yet</translation>
    </message>
    <message id="coach.words.tryNext.hint">
        <translation>Try it the next time the chance comes up.</translation>
    </message>
    <message id="onboarding.stage.setUp">
        <translation>Set up</translation>
    </message>
    <message id="onboarding.stage.tryIt">
        <translation>Try it</translation>
    </message>
    <message id="onboarding.stage.makeItYours">
        <translation>Make it yours</translation>
    </message>
    <message id="onboarding.close.help">
        <translation>Close the walkthrough</translation>
    </message>
    <message id="onboarding.finish.title">
        <translation>You’re all set</translation>
    </message>
    <message id="onboarding.finish.hold %@">
        <translation>Hold %@ anywhere you type, and speak.</translation>
    </message>
    <message id="onboarding.help">
        <translation>Help</translation>
    </message>
    <message id="onboarding.help.welcome %@">
        <translation>Welcome, %@</translation>
    </message>
    <message id="onboarding.help.title %@">
        <translation>What would you like *%@* to help with?</translation>
    </message>
    <message id="onboarding.help.subtitleAny">
        <translation>Pick any that fit. You can change this later.</translation>
    </message>
    <message id="onboarding.help.dictation">
        <translation>Dictation</translation>
    </message>
    <message id="onboarding.help.dictation.detail">
        <translation>Speak instead of typing, in any app.</translation>
    </message>
    <message id="onboarding.help.translation">
        <translation>Translation</translation>
    </message>
    <message id="onboarding.help.translation.detail">
        <translation>Speak your own language and have it typed in English.</translation>
    </message>
    <message id="onboarding.help.coach">
        <translation>Speaking coach</translation>
    </message>
    <message id="onboarding.help.coach.detail">
        <translation>Short tips on your English after you dictate.</translation>
    </message>
    <message id="onboarding.languages.others.title">
        <translation>Which other languages do you speak?</translation>
    </message>
    <message id="onboarding.languages.others.subtitle">
        <translation>English is always on. Pick up to two more.</translation>
    </message>
    <message id="onboarding.languages.search">
        <translation>Search languages</translation>
    </message>
    <message id="onboarding.languages.others.limit %@">
        <translation>You can pick up to %@ languages. Untick one to choose another.</translation>
    </message>
    <message id="onboarding.languages.yours">
        <translation>your language</translation>
    </message>
    <message id="onboarding.lines.typedAsSaid">
        <translation>Typed just as you said it</translation>
    </message>
    <message id="onboarding.lines.fillers %lld">
        <translation>Filler words taken out: %lld</translation>
    </message>
    <message id="onboarding.lines.punctuation">
        <translation>Punctuation added</translation>
    </message>
    <message id="onboarding.lines.allWordsKept">
        <translation>Every word kept</translation>
    </message>
    <message id="onboarding.lines.tidied">
        <translation>Tidied up</translation>
    </message>
    <message id="onboarding.lines.englishKept">
        <translation>Your English words kept</translation>
    </message>
    <message id="onboarding.lines.saidInOther %@">
        <translation>Said in %@, typed in English</translation>
    </message>
    <message id="onboarding.lines.otherInEnglish %@">
        <translation>%@ words typed in English</translation>
    </message>
    <message id="onboarding.lines.keptSecond %@">
        <translation>Kept your second choice: %@</translation>
    </message>
    <message id="onboarding.lines.tookOut %@">
        <translation>Took out “%@”</translation>
    </message>
    <message id="onboarding.takes.youSaid">
        <translation>You said</translation>
    </message>
    <message id="onboarding.takes.ownWords">
        <translation>Say it in your own words</translation>
    </message>
    <message id="onboarding.takes.readAloud">
        <translation>Read this aloud</translation>
    </message>
    <message id="onboarding.takes.nextTime">
        <translation>Next time</translation>
    </message>
    <message id="onboarding.format.title">
        <translation>How much should we tidy up?</translation>
    </message>
    <message id="onboarding.format.subtitle">
        <translation>Choose how your words are cleaned up before they’re typed.</translation>
    </message>
    <message id="onboarding.format.said">
        <translation>What you said</translation>
    </message>
    <message id="onboarding.format.pastes">
        <translation>What gets typed</translation>
    </message>
    <message id="onboarding.format.raw">
        <translation>um so I think we should uh meet on tuesday no wait wednesday at three</translation>
    </message>
    <message id="onboarding.format.light">
        <translation>Um, so I think we should meet on Tuesday, no wait, Wednesday at three.</translation>
    </message>
    <message id="onboarding.format.medium">
        <translation>I think we should meet on Wednesday at three.</translation>
    </message>
    <message id="onboarding.format.high">
        <translation>Let’s meet on Wednesday at 3:00.</translation>
    </message>
    <message id="onboarding.coachStyle.title">
        <translation>How should the coach show tips?</translation>
    </message>
    <message id="onboarding.coachStyle.subtitle">
        <translation>You can change this any time in Settings.</translation>
    </message>
    <message id="onboarding.coachStyle.line">
        <translation>A short line</translation>
    </message>
    <message id="onboarding.coachStyle.line.detail">
        <translation>One quick tip under the pill, gone in a moment.</translation>
    </message>
    <message id="onboarding.coachStyle.card">
        <translation>A full card</translation>
    </message>
    <message id="onboarding.coachStyle.card.detail">
        <translation>The tip with what you said, a better way to say it and why.</translation>
    </message>
    <message id="onboarding.sample.tipAfterShort">
        <translation>In short</translation>
    </message>
    <message id="onboarding.sample.headline">
        <translation>Get to the point</translation>
    </message>
    <message id="onboarding.sample.explanation">
        <translation>Fillers make a sentence slow to start. **In short** says the same and gets straight to it.</translation>
    </message>
    <message id="onboarding.meet.title">
        <translation>Meet your *coach*</translation>
    </message>
    <message id="onboarding.meet.subtitle">
        <translation>Answer the question out loud. The coach reads what you said and picks one thing to try.</translation>
    </message>
    <message id="onboarding.meet.question">
        <translation>What did you work on this week?</translation>
    </message>
    <message id="onboarding.meet.caller">
        <translation>Mira · Teacher</translation>
    </message>
    <message id="onboarding.meet.you">
        <translation>You</translation>
    </message>
    <message id="onboarding.meet.reading">
        <translation>The coach is reading what you said…</translation>
    </message>
    <message id="onboarding.meet.clean">
        <translation>Nothing to fix there. That sounded natural.</translation>
    </message>
    <message id="onboarding.sticker.firstTip">
        <translation>Your first tip</translation>
    </message>
    <message id="onboarding.coach.followUp">
        <translation>Ask the coach about this tip…</translation>
    </message>
    <message id="onboarding.level.title">
        <translation>Where your *English* stands</translation>
    </message>
    <message id="onboarding.level.subtitle">
        <translation>An estimate from how you have spoken so far.</translation>
    </message>
    <message id="onboarding.level.subtitle.guess">
        <translation>A first guess. It gets sharper as you dictate.</translation>
    </message>
    <message id="onboarding.level.soundsLike %@">
        <translation>How %@ sounds</translation>
    </message>
    <message id="onboarding.level.adds %@">
        <translation>What %@ adds</translation>
    </message>
    <message id="onboarding.level.note">
        <translation>Levels run from A1 to C2. The coach follows yours as you speak.</translation>
    </message>
    <message id="onboarding.withHelp.title">
        <translation>Now, with *help*</translation>
    </message>
    <message id="onboarding.mix.breakSubtitle %@">
        <translation>Next, speak %@ and English together. It is all typed in English.</translation>
    </message>
    <message id="onboarding.permissions.title">
        <translation>Two permissions, then you’re ready</translation>
    </message>
    <message id="onboarding.permissions.done">
        <translation>You’re all set up</translation>
    </message>
    <message id="onboarding.permissions.subtitle">
        <translation>Voxquill needs your microphone to hear you and the accessibility bus to type where your cursor is.</translation>
    </message>
    <message id="onboarding.permissions.mic %@">
        <translation>Let %@ use the microphone</translation>
    </message>
    <message id="onboarding.permissions.mic.detail">
        <translation>Continue, then allow the microphone when you’re asked.</translation>
    </message>
    <message id="onboarding.permissions.micOff.title">
        <translation>The microphone is turned off</translation>
    </message>
    <message id="onboarding.permissions.micOff.detail">
        <translation>Turn the microphone on for Voxquill in your sound settings, or go on without it for now.</translation>
    </message>
    <message id="onboarding.permissions.ax %@">
        <translation>Let %@ type for you</translation>
    </message>
    <message id="onboarding.permissions.ax.detail">
        <translation>Continue turns on the desktop’s accessibility bus, which lets Voxquill see your dictate key and type at the cursor. If it stays off, turn on assistive technologies in your desktop’s accessibility settings.</translation>
    </message>
    <message id="onboarding.mic.question">
        <translation>Say something. Do the bars move?</translation>
    </message>
    <message id="onboarding.mic.change">
        <translation>Change microphone</translation>
    </message>
    <message id="onboarding.mic.systemDefault">
        <translation>System default</translation>
    </message>
    <message id="onboarding.mic.level">
        <translation>Microphone level</translation>
    </message>
    <message id="onboarding.permissions.granted">
        <translation>allowed</translation>
    </message>
    <message id="onboarding.permissions.openSettings">
        <translation>Open settings</translation>
    </message>
    <message id="onboarding.permissions.goOnWithoutMic">
        <translation>Go on without the microphone</translation>
    </message>
    <message id="onboarding.permissions.goOnWithoutAx">
        <translation>Go on without it</translation>
    </message>
    <message id="onboarding.permissions.prompt %@">
        <translation>“%@” would like to use the microphone.</translation>
    </message>
    <message id="onboarding.permissions.prompt.detail">
        <translation>Your voice is only recorded while you hold the dictate key.</translation>
    </message>
    <message id="permission.pane.microphone">
        <translation>Microphone</translation>
    </message>
    <message id="permission.pane.accessibility">
        <translation>Accessibility</translation>
    </message>
    <message id="onboarding.key.title %@">
        <translation>Hold %@ to dictate</translation>
    </message>
    <message id="onboarding.key.subtitle">
        <translation>Hold the key while you speak and let go when you’re done. Try it now: nothing is recorded on this step.</translation>
    </message>
    <message id="onboarding.key.subtitleTranslate %@">
        <translation>Hold the key, speak %@ and let go: it’s typed in English. Try it now: nothing is recorded on this step.</translation>
    </message>
    <message id="onboarding.key.question">
        <translation>Does this key work for you?</translation>
    </message>
    <message id="onboarding.yes">
        <translation>Yes</translation>
    </message>
    <message id="onboarding.no">
        <translation>No</translation>
    </message>
    <message id="onboarding.key.change">
        <translation>Change shortcuts</translation>
    </message>
    <message id="onboarding.key.doneChanging">
        <translation>Done</translation>
    </message>
    <message id="onboarding.changeMind.title">
        <translation>Change your mind *mid-sentence*</translation>
    </message>
    <message id="onboarding.changeMind.subtitle">
        <translation>Say a day, correct yourself with “no wait”, and say another. Only what you meant is typed.</translation>
    </message>
    <message id="onboarding.changeMindOther.subtitle %@ %@">
        <translation>Speak %@ and correct yourself with “%@” halfway. Only what you meant is typed, in English.</translation>
    </message>
    <message id="onboarding.changeMindOther.subtitleOwn %@">
        <translation>Speak %@ and correct yourself halfway. Only what you meant is typed, in English.</translation>
    </message>
    <message id="onboarding.changeMindOther.own %@">
        <translation>In %@, set a meeting for one day, take it back, and name another day.</translation>
    </message>
    <message id="onboarding.tryWithHelp.title">
        <translation>Mix in *your words*</translation>
    </message>
    <message id="onboarding.tryWithHelp.subtitle %@">
        <translation>Write in English and say the words you only know in %@. They come out in English.</translation>
    </message>
    <message id="onboarding.tryWithHelp.own %@">
        <translation>Write a short email in English, with a few words in %@ where English doesn’t come to you.</translation>
    </message>
    <message id="onboarding.tryWithHelp.subject">
        <translation>Slides for Thursday</translation>
    </message>
    <message id="onboarding.tryMixed.title">
        <translation>Reply in *both languages*</translation>
    </message>
    <message id="onboarding.tryMixed.subtitle %@ %@">
        <translation>Hold %@ and read the reply aloud, %@ words and all.</translation>
    </message>
    <message id="onboarding.tryMixed.subtitleOwn %@ %@">
        <translation>Hold %@ and answer in English, with a few words in %@.</translation>
    </message>
    <message id="onboarding.tryMixed.own %@">
        <translation>Answer in English, with a few words in %@ where they come to you.</translation>
    </message>
    <message id="onboarding.tryMixed.question %@">
        <translation>Hi %@! Can you join the call at three?</translation>
    </message>
    <message id="onboarding.tryMixed.questionNoName">
        <translation>Hi! Can you join the call at three?</translation>
    </message>
    <message id="onboarding.mix.title">
        <translation>Speak your language, *send English*</translation>
    </message>
    <message id="onboarding.mix.subtitle">
        <translation>Say it all in your own language. It lands in the chat in English.</translation>
    </message>
    <message id="onboarding.mix.question">
        <translation>We’re at the restaurant. Where are you?</translation>
    </message>
    <message id="onboarding.mix.own %@">
        <translation>Say in %@ that you’re running late and they should order without you.</translation>
    </message>
    <message id="onboarding.mix.hint">
        <translation>Turn on {translate}, then hold {key} and read the card aloud.</translation>
    </message>
    <message id="onboarding.mix.notEnglish">
        <translation>That one stayed as said. Turn on {translate} and try again with {key}.</translation>
    </message>
    <message id="onboarding.mix.done">
        <translation>Said in your language, sent in English.</translation>
    </message>
    <message id="onboarding.takes.hintRead %@">
        <translation>Hold %@ and read the card aloud.</translation>
    </message>
    <message id="onboarding.takes.hintSay %@ %@">
        <translation>Hold %@ and say it in %@.</translation>
    </message>
    <message id="onboarding.sticker.good">
        <translation>Good!</translation>
    </message>
    <message id="onboarding.app.messageBexo">
        <translation>Message Bexo</translation>
    </message>
    <message id="onboarding.shortcuts.dictation.note">
        <translation>Hold to talk, let go to type.</translation>
    </message>
    <message id="onboarding.shortcuts.handsFree.note">
        <translation>Press once to start talking, press again to stop.</translation>
    </message>
    <message id="onboarding.shortcuts.pasteAgain.note">
        <translation>Types your last dictation again.</translation>
    </message>
    <message id="onboarding.shortcuts.addKey.help">
        <translation>Add another shortcut</translation>
    </message>
    <message id="onboarding.shortcuts.removeKey.help">
        <translation>Remove this shortcut</translation>
    </message>
    <message id="onboarding.dictating.title">
        <translation>What happens while you dictate</translation>
    </message>
    <message id="onboarding.dictating.subtitle">
        <translation>Hold your key and talk. The pill at the bottom of the screen shows each step of a take.</translation>
    </message>
    <message id="onboarding.dictating.talking">
        <translation>Talking</translation>
    </message>
    <message id="onboarding.dictating.transcribing">
        <translation>Transcribing</translation>
    </message>
    <message id="onboarding.dictating.landed">
        <translation>Landed</translation>
    </message>
    <message id="onboarding.dictating.tip">
        <translation>Tip</translation>
    </message>
    <message id="onboarding.dictating.talking.detail %@">
        <translation>Hold %@ and talk. The bars move with your voice.</translation>
    </message>
    <message id="onboarding.dictating.transcribing.detail">
        <translation>Let go of the key. Your words are turned into text in a moment.</translation>
    </message>
    <message id="onboarding.dictating.landed.detail">
        <translation>The text lands where your cursor was, as if you had typed it.</translation>
    </message>
    <message id="onboarding.dictating.tip.detail">
        <translation>With the coach on, a short tip sometimes follows. Open it or let it fade.</translation>
    </message>
    <message id="onboarding.dictating.sample">
        <translation>Let's meet after the lunch to go over the plan.</translation>
    </message>
    <message id="onboarding.dictating.sampleSaid">
        <translation>Let's meet after the lunch to go over the plan.</translation>
    </message>
    <message id="onboarding.bar.title">
        <translation>Meet the floating bar</translation>
    </message>
    <message id="onboarding.bar.subtitle">
        <translation>Between takes a small bar rests at the bottom of your screen. Point at it to open it.</translation>
    </message>
    <message id="onboarding.bar.try">
        <translation>Point at the bar to try it, or</translation>
    </message>
    <message id="onboarding.bar.showMe">
        <translation>show me</translation>
    </message>
    <message id="onboarding.bar.dictate">
        <translation>Dictate</translation>
    </message>
    <message id="onboarding.bar.dictate.detail">
        <translation>Click to start a take without the key, and click again to finish.</translation>
    </message>
    <message id="onboarding.bar.paste">
        <translation>Paste again</translation>
    </message>
    <message id="onboarding.bar.paste.detail">
        <translation>Your recent takes, ready to paste once more.</translation>
    </message>
    <message id="onboarding.bar.settings">
        <translation>Quick settings</translation>
    </message>
    <message id="onboarding.bar.settings.detail">
        <translation>Your microphone, languages and shortcuts, one click away.</translation>
    </message>
    <message id="onboarding.bar.mark %@">
        <translation>The %@ mark</translation>
    </message>
    <message id="onboarding.bar.mark.detail">
        <translation>Shows the app you are in. Drag the bar by it to move it along the screen.</translation>
    </message>
    <message id="onboarding.practice.placeholder">
        <translation>Your answer shows up here</translation>
    </message>
    <message id="onboarding.practice.recording">
        <translation>Listening…</translation>
    </message>
    <message id="onboarding.practice.transcribing">
        <translation>Typing it out…</translation>
    </message>
    <message id="onboarding.practice.hint %@">
        <translation>Hold %@, say your answer, then let go</translation>
    </message>
    <message id="onboarding.practice.hintHandsFree %@">
        <translation>Press %@, say your answer, then press it again</translation>
    </message>
    <message id="onboarding.meet.after">
        <translation>Now see what the coach noticed.</translation>
    </message>
    <message id="onboarding.sticker.nice">
        <translation>Nice!</translation>
    </message>
    <message id="onboarding.sticker.great">
        <translation>Great answer!</translation>
    </message>
    <message id="onboarding.tryMessage.title">
        <translation>Answer a *message*</translation>
    </message>
    <message id="onboarding.tryMessage.subtitleWhisper">
        <translation>Speak as softly as you like: a whisper works too.</translation>
    </message>
    <message id="onboarding.tryMessage.question %@">
        <translation>Hey %@! Are you free for dinner on Friday?</translation>
    </message>
    <message id="onboarding.tryMessage.questionNoName">
        <translation>Hey! Are you free for dinner on Friday?</translation>
    </message>
    <message id="onboarding.tryTeamChat.title">
        <translation>Reply in a *team chat*</translation>
    </message>
    <message id="onboarding.tryTeamChat.subtitle %@ %@">
        <translation>This time press %@ once and talk: %@ keeps listening until you press it again.</translation>
    </message>
    <message id="onboarding.tryTeamChat.noKey">
        <translation>Hands-free lets you talk without holding a key. Pick a key for it first:</translation>
    </message>
    <message id="onboarding.tryTeamChat.question %@">
        <translation>Morning %@! Could you sum up where the launch stands?</translation>
    </message>
    <message id="onboarding.tryTeamChat.questionNoName">
        <translation>Morning! Could you sum up where the launch stands?</translation>
    </message>
    <message id="onboarding.app.chat">
        <translation>Team chat</translation>
    </message>
    <message id="onboarding.app.directMessages">
        <translation>Direct messages</translation>
    </message>
    <message id="onboarding.app.newMessage">
        <translation>New message</translation>
    </message>
    <message id="onboarding.app.to">
        <translation>To:</translation>
    </message>
    <message id="onboarding.app.cc">
        <translation>Cc:</translation>
    </message>
    <message id="onboarding.app.subject">
        <translation>Subject:</translation>
    </message>
    <message id="onboarding.app.launchPlan">
        <translation>Launch plan</translation>
    </message>
    <message id="onboarding.app.calendar">
        <translation>Calendar</translation>
    </message>
    <message id="onboarding.app.designSync">
        <translation>Design sync</translation>
    </message>
    <message id="onboarding.app.invite">
        <translation>Invite</translation>
    </message>
    <message id="onboarding.app.starts">
        <translation>Starts</translation>
    </message>
    <message id="onboarding.app.room">
        <translation>Room</translation>
    </message>
    <message id="onboarding.app.smallRoom">
        <translation>Small room</translation>
    </message>
    <message id="onboarding.app.note">
        <translation>Say when it is and where, in your own words.</translation>
    </message>
    <!-- After the walkthrough: the first door and the coach re-ask card. -->
    <message id="onboarding.door.message">
        <translation>Messages</translation>
    </message>
    <message id="onboarding.door.email">
        <translation>Email</translation>
    </message>
    <message id="onboarding.door.ai">
        <translation>AI chat</translation>
    </message>
    <message id="onboarding.door.cursor">
        <translation>Code editor</translation>
    </message>
    <message id="onboarding.door.note">
        <translation>Notes</translation>
    </message>
    <message id="onboarding.door.document">
        <translation>Document</translation>
    </message>
    <message id="onboarding.door.title">
        <translation>Where will you dictate first?</translation>
    </message>
    <message id="onboarding.door.subtitle %@">
        <translation>Pick a place, then hold %@ and speak. Your words land at the cursor.</translation>
    </message>
    <message id="onboarding.door.subtitle.none %@">
        <translation>Click where you type, then hold %@ and speak. Your words land at the cursor.</translation>
    </message>
    <message id="onboarding.door.open %@">
        <translation>Open %@</translation>
    </message>
    <message id="onboarding.door.explore">
        <translation>I’ll look around first</translation>
    </message>
    <message id="onboarding.door.scene.newChat">
        <translation>New chat</translation>
    </message>
    <message id="onboarding.door.scene.notes">
        <translation>Notes</translation>
    </message>
    <message id="onboarding.door.scene.friendAsks">
        <translation>Dinner at seven tonight?</translation>
    </message>
    <message id="onboarding.door.scene.messageField">
        <translation>Message</translation>
    </message>
    <message id="onboarding.door.scene.chatGreeting">
        <translation>What can I help with?</translation>
    </message>
    <message id="onboarding.door.scene.saturday">
        <translation>Saturday</translation>
    </message>
    <message id="onboarding.reask.title">
        <translation>Want a speaking coach after all?</translation>
    </message>
    <message id="onboarding.reask.detail">
        <translation>After each take the coach points out one thing to say more clearly, with an example. You can turn it off in the settings at any time.</translation>
    </message>
    <message id="onboarding.reask.privacy %@">
        <translation>The coach reads only the takes you dictate. [How we handle them](%@)</translation>
    </message>
    <message id="onboarding.reask.notNow">
        <translation>Not now</translation>
    </message>
    <message id="onboarding.reask.turnOn">
        <translation>Turn on the coach</translation>
    </message>
</context>
</TS>
