.pragma library

// Where the tiles of a thumbnail strip go. Pure arithmetic, so the strip view and its tests share it.
// Layouts: 0 horizontal strip, 1 vertical strip, 2 grid.

var MinWidth = 213;
var MinHeightWide = 120;   // 16:9
var MinHeightNarrow = 160; // 4:3

function minSize(ratioLarge) {
    return { width: MinWidth, height: ratioLarge ? MinHeightWide : MinHeightNarrow };
}

function minContent(ratioLarge, columns, rows, spacing) {
    var m = minSize(ratioLarge);
    return {
        width: m.width * columns + Math.max(0, columns - 1) * spacing,
        height: m.height * rows + Math.max(0, rows - 1) * spacing
    };
}

// Columns and rows of the main viewer's grid for one tile height; both stay within the side limit.
function gridCandidate(n, W, H, s, side, minHeight) {
    var columns, rows;
    if (W >= H) {
        columns = Math.min(side, Math.max(1, Math.floor(W / (MinWidth + s))), n);
        rows = Math.min(side, Math.max(1, Math.floor(H / (minHeight + s))), Math.ceil(n / columns));
    } else {
        rows = Math.min(side, Math.max(1, Math.floor(H / (minHeight + s))), n);
        columns = Math.min(side, Math.max(1, Math.floor(W / (MinWidth + s))), Math.ceil(n / rows));
    }
    return { columns: columns, rows: rows };
}

// The largest tile of ratio a that fits a cell, never under the minimum size.
function cellTile(W, H, s, columns, rows, ratioLarge, a) {
    var m = minSize(ratioLarge);
    var targetWidth = Math.max(m.width, Math.floor(W / Math.max(1, columns)) - s);
    var targetHeight = Math.max(m.height, Math.floor(H / Math.max(1, rows)) - s);
    return {
        width: Math.round(Math.min(targetWidth, targetHeight * a)),
        height: Math.round(Math.min(targetHeight, targetWidth / a))
    };
}

// p: count, width, height, spacing, layout, attachedGrid, maxCount, ratioLarge (as the previous plan left it).
// The tile shape of a pass comes from the previous pass, so a strip settles on its shape on the second pass.
function plan(p) {
    var n = p.count, W = p.width, H = p.height, s = p.spacing;
    var ratioLarge = p.ratioLarge;
    var a = ratioLarge ? 16 / 9 : 4 / 3;
    var m = minSize(ratioLarge);
    var maxWidth = Math.max(m.width, Math.min(W, H * a) - s);
    var maxHeight = Math.max(m.height, Math.min(H, W / a) - s);
    ratioLarge = false;
    m = minSize(false);
    var result = { columns: 1, rows: 1, width: 0, height: 0, thumbsToShow: n, maxContentHeight: -1 };
    if (p.layout === 1) {
        result.rows = n;
        result.height = Math.min(maxHeight, Math.max(m.height, Math.floor(maxHeight / n)));
        result.width = Math.round(result.height * a);
    } else if (p.layout === 0) {
        result.columns = n;
        result.width = Math.min(maxWidth, Math.max(m.width, Math.floor(maxWidth / n)));
        result.height = Math.round(result.width / a);
    } else if (p.attachedGrid) {
        var side = 2;
        while (n > side * side && side < Math.sqrt(p.maxCount))
            ++side;
        var wide = gridCandidate(n, W, H, s, side, MinHeightWide);
        var narrow = gridCandidate(n, W, H, s, side, MinHeightNarrow);
        var chosen = wide;
        ratioLarge = true;
        if (narrow.columns * narrow.rows > wide.columns * wide.rows) {
            chosen = narrow;
            ratioLarge = false;
        }
        result.columns = chosen.columns;
        result.rows = chosen.rows;
        // One cell goes to the overflow tile when not every tile fits.
        if (chosen.columns * chosen.rows < n)
            result.thumbsToShow = chosen.columns * chosen.rows - 1;
        var tile = cellTile(W, H, s, result.columns, result.rows, ratioLarge, a);
        result.width = tile.width;
        result.height = tile.height;
    } else {
        result.columns = n === 1 ? 1 : n < 6 ? 2 : 3;
        result.rows = Math.ceil(n / result.columns);
        var detachedTile = cellTile(W, H, s, result.columns, result.rows, false, a);
        result.width = detachedTile.width;
        result.height = detachedTile.height;
        result.maxContentHeight = MinHeightNarrow * Math.min(3, result.rows);
    }
    result.ratioLarge = ratioLarge;
    result.overflow = p.layout === 2 && result.thumbsToShow < n;
    result.cells = placeCells(result, W, H, s);
    result.contentWidth = 0;
    result.contentHeight = 0;
    for (var i = 0; i < result.cells.length; ++i) {
        result.contentWidth = Math.max(result.contentWidth, result.cells[i].x + result.width);
        result.contentHeight = Math.max(result.contentHeight, result.cells[i].y + result.height);
    }
    return result;
}

// Row by row; each row is centred on its own cell count, the block of rows as a whole. With the
// overflow tile shown, the cell after the shown tiles is its cell.
function placeCells(r, W, H, s) {
    var cells = [];
    var w = r.width, h = r.height;
    var occupied = r.thumbsToShow + (r.overflow ? 1 : 0);
    var top = Math.max(0, (H - h * r.rows - Math.max(0, r.rows - 1) * s) / 2);
    for (var row = 0; row < r.rows; ++row) {
        var count = Math.min(r.columns, occupied - r.columns * row);
        var left = Math.max(0, (W - w * count - Math.max(0, count - 1) * s) / 2);
        for (var column = 0; column < r.columns; ++column) {
            var index = r.columns * row + column;
            if (index > r.thumbsToShow || (index === r.thumbsToShow && !r.overflow))
                break;
            cells.push({ x: Math.round(left + column * (w + s)), y: Math.round(top + row * (h + s)) });
        }
    }
    return cells;
}
