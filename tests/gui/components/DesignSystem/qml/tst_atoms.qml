import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import gui

Item {
    id: scene

    width: 480
    height: 320

    Component {
        id: avatarComponent
        CVAvatar {}
    }
    Component {
        id: chipComponent
        Item {
            width: 300
            height: 60
            property alias chip: chip
            CVChip { id: chip; x: 10; y: 10 }
        }
    }
    Component {
        id: iconComponent
        CVIcon { source: IconSources.filled.microphone }
    }
    Component {
        id: linkComponent
        CVExternalURLText {
            x: 10
            y: 10
            content: "Need help? "
            link: "<a href='#help' style='color:#ffffff;'>Read the guide</a>."
            overrideLinkHandling: true
        }
    }
    Component {
        id: inactiveComponent
        Item {
            width: 150.7
            height: 60
            property alias info: info
            CVInactiveText { id: info; headerText: "ROOM OWNER"; footerText: "Ada" }
        }
    }
    Component {
        id: elideComponent
        RowLayout {
            property alias label: label
            CVTextElide { id: label; text: "A participant with a very long display name indeed"; maxNameLength: 120 }
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Atoms"
        when: windowShown

        function sameColor(actual, expected) {
            return Qt.colorEqual(actual, expected);
        }

        function test_avatarSizes_data() {
            return [
                { tag: "overflow", type: CVAvatar.AvatarType.Overflow, size: 75, font: Fonts.heading_regular_3 },
                { tag: "list view", type: CVAvatar.AvatarType.ListView, size: 28, font: Fonts.text_regular_2 },
            ];
        }

        function test_avatarSizes(data) {
            const avatar = createTemporaryObject(avatarComponent, scene, { avatarType: data.type });
            compare(avatar.width, data.size);
            compare(avatar.height, data.size);
            compare(avatar.children[0].text, "--");
            compare(avatar.children[0].font.pixelSize, data.font.pixelSize);
            verify(sameColor(avatar.color, Colors.background_dark_80));
        }

        function test_avatarBadge_data() {
            return [
                { tag: "none", muted: false, speaker: false, visible: false },
                { tag: "active speaker", muted: false, speaker: true, visible: true, padding: 3,
                  colour: Colors.background_light_100, icon: IconSources.filled.active_speaker },
                { tag: "muted", muted: true, speaker: false, visible: true, padding: 2,
                  colour: Colors.system_warning_4, icon: IconSources.filled.microphone_crossed },
                { tag: "muted wins", muted: true, speaker: true, visible: true, padding: 2,
                  colour: Colors.system_warning_4, icon: IconSources.filled.microphone_crossed },
            ];
        }

        function test_avatarBadge(data) {
            const avatar = createTemporaryObject(avatarComponent, scene, { isMuted: data.muted, isActiveSpeaker: data.speaker });
            const badge = avatar.children[1];
            compare(badge.visible, data.visible);
            compare(badge.size, 15);
            if (!data.visible)
                return;
            compare(badge.padding, data.padding);
            verify(sameColor(badge.backgroundColor, data.colour));
            compare(String(badge.iconSource), String(data.icon));
            compare(badge.x + badge.width, avatar.width + 3);
        }

        function test_chipTypes_data() {
            return [
                { tag: "regular name", type: CVChip.ChipType.RegularName, font: Fonts.text_medium_1, padding: 8, icon: false,
                  colour: Colors.background_dark_80 },
                { tag: "small name", type: CVChip.ChipType.SmallName, font: Fonts.small_medium, padding: 4, icon: false,
                  colour: Colors.background_dark_80 },
                { tag: "panel info", type: CVChip.ChipType.PanelInfo, font: Fonts.text_medium_2, padding: 3, icon: true,
                  colour: Colors.background_dark_60 },
            ];
        }

        function test_chipTypes(data) {
            const chip = createTemporaryObject(chipComponent, scene).chip;
            chip.chipType = data.type;
            compare(chip.chipFont.pixelSize, data.font.pixelSize);
            compare(chip.verticalPadding, data.padding);
            compare(chip.horizontalPadding, 12);
            compare(chip.showIcon, data.icon);
            verify(sameColor(chip.background.color, data.colour));
            compare(chip.background.radius, 100);
        }

        function test_chipClicksHoverAndEntry() {
            const chip = createTemporaryObject(chipComponent, scene).chip;
            const clicks = createTemporaryObject(spyComponent, scene, { target: chip, signalName: "clicked" });
            const entries = createTemporaryObject(spyComponent, scene, { target: chip, signalName: "entered" });
            mouseMove(chip, 5, 5);
            tryCompare(entries, "count", 1);
            tryVerify(() => sameColor(chip.background.color, Colors.background_light_10));
            mouseClick(chip);
            compare(clicks.count, 1);
            mouseClick(chip, 5, 5, Qt.RightButton);
            compare(clicks.count, 1);
        }

        function test_chipWithoutHoverStillReportsEntry() {
            const chip = createTemporaryObject(chipComponent, scene).chip;
            chip.hoverEnabled = false;
            const entries = createTemporaryObject(spyComponent, scene, { target: chip, signalName: "entered" });
            mouseMove(chip, 6, 6);
            tryCompare(entries, "count", 1);
            verify(sameColor(chip.background.color, Colors.background_dark_80));
        }

        function test_chipElidesAtHalfItsParent() {
            const chip = createTemporaryObject(chipComponent, scene).chip;
            compare(chip.maxLength, 150);
            chip.chipText = "someone.with.a.very.long.address@example.com";
            const text = chip.contentItem.children[1];
            tryVerify(() => text.width <= 150 && text.truncated);
            // The chip's own pointer area covers the text; the cut text still shows whole on hover.
            // Shown at once: what counts here is the hover, not the delay (test_textElideCutsAndExplains).
            const tip = findTooltip(text);
            tip.delay = 0;
            verify(!tip.visible);
            mouseMove(chip, 20, 5);
            tryVerify(() => tip.visible);
            compare(tip.contentItem.text, chip.chipText);
            mouseMove(scene, 470, 310);
            tryVerify(() => !tip.visible);
            chip.chipText = "";
            verify(chip.width >= 24);
        }

        function test_iconDrawsOrRecolours() {
            const icon = createTemporaryObject(iconComponent, scene);
            compare(icon.width, 24);
            const image = icon.children[0];
            verify(image.visible);
            verify(!image.layer.enabled);
            compare(image.sourceSize.width, 24);
            // Colourising without a colour draws nothing until a colour arrives.
            icon.colorize = true;
            verify(!image.visible);
            verify(!image.layer.enabled);
            icon.color = Colors.system_info_4;
            verify(image.visible);
            verify(image.layer.enabled);
            // A fully transparent colour that is not the token still creates the effect.
            icon.color = "#00ff0000";
            verify(image.layer.enabled);
            icon.colorize = false;
            verify(!image.layer.enabled);
            verify(image.visible);
        }

        function test_iconTakesAGivenRectangle() {
            const icon = createTemporaryObject(iconComponent, scene, { source: IconSources.filled.corvanta_logo });
            icon.width = 113;
            icon.height = 24;
            const image = icon.children[0];
            compare(image.width, 113);
            compare(image.fillMode, Image.PreserveAspectFit);
            tryCompare(image, "status", Image.Ready);
            verify(image.paintedWidth <= 113 && image.paintedHeight <= 24);
            verify(image.paintedWidth > 100);
        }

        function test_linkCanBeHandledByTheCaller() {
            const link = createTemporaryObject(linkComponent, scene);
            const spy = createTemporaryObject(spyComponent, scene, { target: link, signalName: "linkActivated" });
            const linkText = link.children[1];
            compare(linkText.children[0].cursorShape, Qt.PointingHandCursor);
            mouseClick(linkText, 10, linkText.height / 2);
            compare(spy.count, 1);
            link.enabled = false;
            compare(linkText.children[0].cursorShape, Qt.ArrowCursor);
            mouseClick(linkText, 10, linkText.height / 2);
            compare(spy.count, 1);
        }

        function test_inactiveText() {
            const info = createTemporaryObject(inactiveComponent, scene).info;
            compare(info.maxLength, 150);
            const value = info.children[1];
            verify(sameColor(value.color, Colors.text_7));
            info.type = CVInactiveText.Type.ValueText;
            verify(sameColor(value.color, Colors.text_1));
            info.type = 5;
            verify(sameColor(value.color, Colors.text_1));
            compare(info.children[0].font.capitalization, Font.AllUppercase);
        }

        function test_textElideCutsAndExplains() {
            const label = createTemporaryObject(elideComponent, scene).label;
            compare(label.width, 120);
            verify(label.truncated);
            compare(label.textFormat, Text.PlainText);
            const tip = findTooltip(label);
            verify(!tip.visible);
            mouseMove(label, 10, 5);
            wait(100);
            verify(!tip.visible);
            tryVerify(() => tip.visible, 1000);
            verify(Qt.colorEqual(tip.background.color, Colors.background_theme_light));
            compare(tip.background.radius, 3);
            compare(tip.contentItem.wrapMode, Text.WrapAnywhere);
            mouseMove(scene, 470, 310);
            tryVerify(() => !tip.visible);
            label.tooltipWidth = 120;
            compare(tip.implicitWidth, 120);
            label.tooltipEnabled = false;
            mouseMove(label, 10, 5);
            wait(500);
            verify(!tip.visible);
        }

        function test_textElideThatFitsHasNoTooltip() {
            const label = createTemporaryObject(elideComponent, scene).label;
            label.text = "Ada";
            tryVerify(() => label.width < 120);
            mouseMove(label, 5, 5);
            wait(500);
            verify(!findTooltip(label).visible);
            label.text = "";
            compare(label.text, "");
        }

        function findTooltip(item) {
            for (let i = 0; i < item.resources.length; ++i) {
                if (item.resources[i].delay !== undefined)
                    return item.resources[i];
            }
            return null;
        }
    }
}
