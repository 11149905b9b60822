import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import gui

Item {
    id: scene

    width: 480
    height: 400

    Component {
        id: popupComponent
        CVDropdownPopup {
            x: 20
            y: 20
            closingDelay: 150
            popupContent: CVDropdownBase {
                size: CVDropdownBase.Size.Medium
                dropdownItem: ColumnLayout {
                    spacing: 0
                    CVDropdownItem { buttonText: "Pin stream" }
                    CVDropdownItem { type: CVDropdownItem.Type.Divider }
                    CVDropdownItem { buttonText: "Remove"; enabled: false }
                }
            }
        }
    }
    // A menu with a sub-menu declared in one of its entries.
    Component {
        id: nestingComponent
        CVDropdownPopup {
            property alias submenu: submenu
            persistPopup: true
            popupContent: CVDropdownBase {
                dropdownItem: CVDropdownItem {
                    buttonText: "More"
                    CVDropdownPopup {
                        id: submenu
                        persistPopup: true
                    }
                }
            }
        }
    }
    Component {
        id: modalComponent
        CVModal { title: "Stream"; modalContainer: scene }
    }
    Component {
        id: tooltipComponent
        CVTooltip { text: "Explains" }
    }
    Component {
        id: baseComponent
        CVDropdownBase {}
    }
    Component {
        id: rowComponent
        CVDropdownItem { x: 20; y: 20; width: 220 }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Dropdowns"
        when: windowShown

        function sameColor(actual, expected) {
            return Qt.colorEqual(actual, expected);
        }

        // Each case starts with the pointer away from every popup and row.
        function init() {
            mouseMove(scene, scene.width - 5, scene.height - 5);
        }

        function openAndWait(popup) {
            popup.open();
            tryVerify(() => popup.opened);
        }

        function test_fadesInAndTakesInputOnlyWhenOpen() {
            const popup = createTemporaryObject(popupComponent, scene);
            verify(!popup.enabled);
            popup.open();
            verify(popup.visible);
            verify(!popup.enabled);
            tryVerify(() => popup.opened);
            verify(popup.enabled);
            compare(popup.closePolicy, Popup.NoAutoClose);
        }

        function test_closesItselfOnceNothingIsHovered() {
            const popup = createTemporaryObject(popupComponent, scene);
            openAndWait(popup);
            tryVerify(() => !popup.visible, 1000);
        }

        function test_staysOpenWhileTheOpenerIsHovered() {
            const popup = createTemporaryObject(popupComponent, scene, { parentHovered: true });
            openAndWait(popup);
            wait(400);
            verify(popup.visible);
            popup.parentHovered = false;
            tryVerify(() => !popup.visible, 1000);
        }

        function test_staysOpenWhileThePointerIsOnIt() {
            const popup = createTemporaryObject(popupComponent, scene);
            openAndWait(popup);
            mouseMove(popup.contentItem, 10, 10);
            tryVerify(() => popup.hovered);
            wait(400);
            verify(popup.visible);
            mouseMove(scene, 470, 390);
            tryVerify(() => !popup.visible, 1000);
        }

        function test_persistentWhenOpenedStaysOpenForGood() {
            const popup = createTemporaryObject(popupComponent, scene, { persistPopup: true });
            openAndWait(popup);
            popup.persistPopup = false;
            wait(400);
            verify(popup.visible);
            popup.close();
            tryVerify(() => !popup.visible);
        }

        function test_persistenceSetWhileOpenHoldsUntilCleared() {
            const popup = createTemporaryObject(popupComponent, scene);
            openAndWait(popup);
            popup.persistPopup = true;
            wait(400);
            verify(popup.visible);
            popup.persistPopup = false;
            tryVerify(() => !popup.visible, 1000);
        }

        function test_pressOutsideClosesOnlyWhenAsked() {
            const popup = createTemporaryObject(popupComponent, scene, { persistPopup: true });
            openAndWait(popup);
            mouseClick(scene, 470, 390);
            keyClick(Qt.Key_Escape);
            verify(popup.visible);
            popup.closeOnPressOutside = true;
            mouseClick(scene, 470, 390);
            tryVerify(() => !popup.visible);
        }

        // A menu or panel that opens closes the one open before it, pinned or not, except the ones it
        // lies in and one that stays while pinned; dialogs and tooltips neither close nor are closed.
        function test_aNewerPopupClosesTheOlder_data() {
            return [
                { tag: "menu after menu", older: "menu", newer: "menu", olderStays: false },
                { tag: "menu after a pinned menu", older: "pinned", newer: "menu", olderStays: false },
                { tag: "menu after one that stays pinned", older: "stays", newer: "menu", olderStays: true },
                { tag: "menu after a dialog", older: "dialog", newer: "menu", olderStays: true },
                { tag: "dialog after a menu", older: "menu", newer: "dialog", olderStays: true },
                { tag: "tooltip after a menu", older: "menu", newer: "tooltip", olderStays: true },
            ];
        }

        function test_aNewerPopupClosesTheOlder(data) {
            const make = (kind) => kind === "dialog" ? createTemporaryObject(modalComponent, scene)
                                 : kind === "tooltip" ? createTemporaryObject(tooltipComponent, scene, { parentHovered: true })
                                 : createTemporaryObject(popupComponent, scene, {
                                       // Its opener hovered: only another pop-up can close it.
                                       parentHovered: true, persistPopup: kind !== "menu",
                                       staysWhilePinned: kind === "stays" });
            const older = make(data.older);
            const newer = make(data.newer);
            openAndWait(older);
            openAndWait(newer);
            if (data.olderStays)
                verify(older.opened);
            else
                tryVerify(() => !older.visible);
            verify(newer.visible);
        }

        function test_aSubmenuKeepsItsMenuOpen() {
            const menu = createTemporaryObject(nestingComponent, scene);
            openAndWait(menu);
            openAndWait(menu.submenu);
            verify(menu.opened);
            // Another menu of the window closes both.
            const other = createTemporaryObject(popupComponent, scene, { persistPopup: true });
            openAndWait(other);
            tryVerify(() => !menu.visible && !menu.submenu.visible);
        }

        function test_baseFrame_data() {
            return [
                { tag: "medium", size: CVDropdownBase.Size.Medium, vertical: 9, horizontal: 6, radius: 6 },
                { tag: "small", size: CVDropdownBase.Size.Small, vertical: 5, horizontal: 3, radius: 3 },
            ];
        }

        function test_baseFrame(data) {
            const base = createTemporaryObject(baseComponent, scene, { size: data.size });
            compare(base.verticalPadding, data.vertical);
            compare(base.horizontalPadding, data.horizontal);
            compare(base.background.radius, data.radius);
            compare(base.background.border.width, 1);
            verify(sameColor(base.background.border.color, Colors.background_theme_dark_stroke));
            verify(sameColor(base.background.color, Colors.background_theme_dark));
            // The light theme does not lighten the frame.
            base.theme = CVDropdownBase.Theme.Light;
            verify(sameColor(base.background.color, Colors.background_theme_dark));
            base.backgroundColor = Colors.system_info_4;
            verify(sameColor(base.background.color, Colors.system_info_4));
            base.backgroundColor = null;
            verify(sameColor(base.background.color, Colors.background_theme_dark));
            compare(base.contentItem.buttonText, "Value");
        }

        function test_rowGeometry_data() {
            return [
                { tag: "medium", props: {}, height: 28 },
                { tag: "small", props: { size: CVDropdownItem.Size.Small }, height: 22 },
                { tag: "divider", props: { type: CVDropdownItem.Type.Divider }, height: 10 },
            ];
        }

        function test_rowGeometry(data) {
            const row = createTemporaryObject(rowComponent, scene, data.props);
            compare(row.implicitHeight, data.height);
        }

        function test_rowWithTrailingControlIsAtLeast110Wide() {
            const row = createTemporaryObject(rowComponent, scene, { style: CVDropdownItem.Style.Arrow });
            verify(row.isExtendedItem);
            compare(row.background.implicitWidth, 110);
            row.style = CVDropdownItem.Style.None;
            compare(row.background.implicitWidth, 0);
        }

        function test_rowColours() {
            const row = createTemporaryObject(rowComponent, scene, { buttonText: "Settings" });
            verify(sameColor(row.textColor, Colors.text_1));
            row.style = CVDropdownItem.Style.TextIcon;
            verify(sameColor(row.textColor, Colors.text_7));
            row.enabled = false;
            verify(sameColor(row.textColor, Colors.background_light_20));
            row.enabled = true;
            row.isActiveItem = false;
            verify(sameColor(row.textColor, Colors.background_light_20));
        }

        function test_rowHighlight() {
            const row = createTemporaryObject(rowComponent, scene, { buttonText: "Grid" });
            mouseMove(row, 30, 10);
            tryCompare(row, "state", "hover");
            tryVerify(() => sameColor(row.background.color, Colors.background_light_10), 1000);
            row.theme = CVDropdownItem.Theme.Light;
            tryVerify(() => sameColor(row.background.color, Colors.background_dark_80), 1000);
            mouseMove(scene, 470, 390);
            tryCompare(row, "state", "");
            // Checked rows stay highlighted only while showActiveOnChecked.
            row.checked = true;
            compare(row.state, "hover");
            row.showActiveOnChecked = false;
            compare(row.state, "");
        }

        function test_disabledRowNeitherHighlightsNorClicks() {
            const row = createTemporaryObject(rowComponent, scene, { enabled: false });
            const spy = createTemporaryObject(spyComponent, scene, { target: row, signalName: "clicked" });
            mouseMove(row, 30, 10);
            mouseClick(row, 30, 10);
            compare(row.state, "");
            compare(spy.count, 0);
        }

        function test_inactiveButEnabledRowStillClicks() {
            const row = createTemporaryObject(rowComponent, scene, { isActiveItem: false });
            const spy = createTemporaryObject(spyComponent, scene, { target: row, signalName: "clicked" });
            mouseClick(row, 60, 10);
            compare(spy.count, 1);
        }

        function test_rowFonts_data() {
            return [
                { tag: "medium", props: {}, font: Fonts.text_medium_2 },
                { tag: "small", props: { size: CVDropdownItem.Size.Small }, font: Fonts.text_medium_3 },
                { tag: "primary medium", props: { type: CVDropdownItem.Type.PrimaryAction }, font: Fonts.text_semibold_2 },
                { tag: "primary small", props: { type: CVDropdownItem.Type.PrimaryAction, size: CVDropdownItem.Size.Small },
                  font: Fonts.text_semibold_3 },
                { tag: "text-icon small", props: { style: CVDropdownItem.Style.TextIcon, size: CVDropdownItem.Size.Small },
                  font: Fonts.overline_medium },
                { tag: "family override", props: { familyFont: Fonts.heading_regular_7 }, font: Fonts.heading_regular_7 },
            ];
        }

        function test_rowFonts(data) {
            const row = createTemporaryObject(rowComponent, scene, data.props);
            const label = textOf(row);
            compare(label.font.pixelSize, data.font.pixelSize);
            compare(label.font.weight, data.font.weight);
        }

        function textOf(row) {
            const grid = row.contentItem;
            for (let i = 0; i < grid.children.length; ++i) {
                if (grid.children[i].hasOwnProperty("elide") && grid.children[i].hasOwnProperty("textFormat"))
                    return grid.children[i];
            }
            return null;
        }

        function test_iconAndChipClickReachTheRow() {
            const row = createTemporaryObject(rowComponent, scene, {
                style: CVDropdownItem.Style.Icon, buttonIcon: IconSources.filled.pin,
                buttonChip: IconSources.chips.beta, buttonChipAspectRatio: 37 / 15 });
            const spy = createTemporaryObject(spyComponent, scene, { target: row, signalName: "clicked" });
            const grid = row.contentItem;
            const icon = grid.children[1];
            const chip = grid.children[3];
            verify(icon.visible);
            verify(chip.visible);
            compare(chip.iconHeight, 16);
            compare(chip.iconWidth, Math.floor(16 * 37 / 15));
            mouseClick(icon);
            compare(spy.count, 1);
            mouseClick(chip);
            compare(spy.count, 2);
        }

        function test_customIconSizeOnlyForTheLeftIcon() {
            const row = createTemporaryObject(rowComponent, scene, {
                style: CVDropdownItem.Style.Icon, customIconWidth: 20, customIconHeight: 14 });
            const grid = row.contentItem;
            compare(grid.children[1].iconWidth, 20);
            compare(grid.children[1].iconHeight, 14);
            row.iconPosition = CVDropdownItem.IconPosition.Right;
            verify(!grid.children[1].visible);
            verify(grid.children[8].visible);
            compare(grid.children[8].iconWidth, 16);
        }

        function test_openWindowIconEmitsOnlyOpenWindow() {
            const row = createTemporaryObject(rowComponent, scene, { style: CVDropdownItem.Style.OpenWindow });
            const clicks = createTemporaryObject(spyComponent, scene, { target: row, signalName: "clicked" });
            const opens = createTemporaryObject(spyComponent, scene, { target: row, signalName: "openWindow" });
            const openIcon = row.contentItem.children[9];
            verify(openIcon.visible);
            mouseClick(openIcon);
            compare(opens.count, 1);
            compare(clicks.count, 0);
        }

        function test_toggleRowShowsTheRowsCheckedState() {
            const row = createTemporaryObject(rowComponent, scene, { style: CVDropdownItem.Style.Toggle });
            const spy = createTemporaryObject(spyComponent, scene, { target: row, signalName: "clicked" });
            const toggle = row.contentItem.children[6];
            verify(toggle.visible);
            verify(!toggle.checked);
            row.checked = true;
            verify(toggle.checked);
            mouseClick(toggle);
            compare(spy.count, 1);
        }

        function test_dividerShowsOnlyTheLine() {
            const row = createTemporaryObject(rowComponent, scene, { type: CVDropdownItem.Type.Divider });
            const grid = row.contentItem;
            verify(!grid.children[2].visible);
            verify(grid.children[5].visible);
            verify(!row.isActiveItem);
        }

        function test_centringNeedsExactlyAlignCenter() {
            const row = createTemporaryObject(rowComponent, scene, { customAlignment: Qt.AlignHCenter });
            verify(!row.contentItem.children[0].visible);
            row.customAlignment = Qt.AlignCenter;
            verify(row.contentItem.children[0].visible);
        }
    }
}
