package com.zorvel.desktop;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * The host's puzzle catalogue: the listings ("volume.xml") of one or more library roots. Each
 * puzzle's "caf.xml" is installed into the core's data directory layout under the writable
 * directory, where the core keeps the puzzle's progress beside it.
 */
public final class PuzzleLibrary {
    /** One puzzle of a listing. */
    public static final class Entry {
        public final String volumeId;
        public final int index;
        public final String id;
        public final Path source;
        public final int variant;
        public final int difficulty;
        /** The fine rating (one decimal, about 1.0 to 11) when the listing has it, else NaN. */
        public final double rating;
        public final String name;

        Entry(String volumeId, int index, String id, Path source, int variant, int difficulty, double rating, String name) {
            this.volumeId = volumeId;
            this.index = index;
            this.id = id;
            this.source = source;
            this.variant = variant;
            this.difficulty = difficulty;
            this.rating = rating;
            this.name = name;
        }

        public boolean hasRating() {
            return Double.isFinite(rating);
        }
    }

    /** Progress of a puzzle as its "save.xml" tells it. */
    public enum Status { NEW, IN_PROGRESS, SOLVED }

    private static final String[] VARIANTS = {
        "Classic", "Mini", "Mega", "Irregular", "Diagonal", "Multi", "Sum", "Odd-even", "Picture", "Chain"};

    /** The identifier of the player's own volume (generated and imported puzzles). */
    public static final String OWN_VOLUME = "MyPuzzles";
    public static final String OWN_FOLDER = "library";

    private final List<Entry> entries = new ArrayList<>();
    private final Path writable;
    private Path ownRoot;

    public PuzzleLibrary(Path writable) {
        this.writable = writable;
    }

    /** Adds the listing ROOT/volume.xml. */
    public void addRoot(Path root) throws Exception {
        Path listing = root.resolve("volume.xml");
        Document doc = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(listing.toFile());
        Element volume = doc.getDocumentElement();
        String volumeId = volume.getAttribute("id");
        NodeList puzzles = volume.getElementsByTagName("puzzle");
        for (int i = 0; i < puzzles.getLength(); ++i) {
            Element p = (Element) puzzles.item(i);
            entries.add(new Entry(volumeId, intOf(p, "index", i), p.getAttribute("id"),
                    root.resolve(p.getAttribute("directory")).resolve("caf.xml"), intOf(p, "variant", -1),
                    intOf(p, "difficulty", 0), ratingOf(p.getAttribute("rating")), p.getAttribute("name")));
        }
    }

    /**
     * The player's own volume, WRITABLE/library/volume.xml ("My puzzles"): made empty when it is
     * not there yet, then read like any other root.
     */
    public void addOwnRoot() throws Exception {
        ownRoot = writable.resolve(OWN_FOLDER);
        Path listing = ownRoot.resolve("volume.xml");
        if (!Files.exists(listing)) writeListing(ownRoot, List.of());
        addRoot(ownRoot);
    }

    public Path ownRoot() {
        return ownRoot;
    }

    /**
     * Adds a puzzle written below the own root (the native entries' answer {id, directory,
     * name, grade}) to the own volume: the listing is written again, the puzzle installed.
     * Returns its position. An identifier already listed returns that position.
     */
    public synchronized int addOwnPuzzle(String[] answer, int variant) throws IOException {
        return addOwnPuzzle(answer, variant, Double.NaN);
    }

    /** The same, with the puzzle's fine rating (NaN when it is not known), kept in the listing. */
    public synchronized int addOwnPuzzle(String[] answer, int variant, double rating) throws IOException {
        if (ownRoot == null) throw new IllegalStateException("no own volume");
        if (!isSafeId(answer[0])) throw new IOException("the puzzle identifier \"" + answer[0] + "\" is not usable as a directory name");
        int known = find(answer[0]);
        if (known >= 0) return known;
        int index = 0;
        for (Entry e : entries) {
            if (e.volumeId.equals(OWN_VOLUME)) index = Math.max(index, e.index + 1);
        }
        Entry e = new Entry(OWN_VOLUME, index, answer[0], ownRoot.resolve(answer[1]).resolve("caf.xml"), variant,
                intOrZero(answer[3]), rating, answer[2]);
        List<Entry> own = new ArrayList<>();
        for (Entry x : entries) {
            if (x.volumeId.equals(OWN_VOLUME)) own.add(x);
        }
        own.add(e);
        writeListing(ownRoot, own);
        entries.add(e);
        Path dir = dataDir(e);
        Files.createDirectories(dir);
        Files.copy(e.source, dir.resolve("caf.xml"), StandardCopyOption.REPLACE_EXISTING);
        return entries.size() - 1;
    }

    /**
     * Gives a puzzle of the own volume its fine rating (NaN leaves it without), the listing
     * written again; returns the puzzle's entry as it is now.
     */
    public synchronized Entry setRating(String id, double rating) throws IOException {
        int at = find(id);
        if (at < 0) throw new IllegalArgumentException("no puzzle " + id);
        Entry e = entries.get(at);
        if (!e.volumeId.equals(OWN_VOLUME) || !Double.isFinite(rating)) return e;
        Entry rated = new Entry(e.volumeId, e.index, e.id, e.source, e.variant, e.difficulty, rating, e.name);
        entries.set(at, rated);
        List<Entry> own = new ArrayList<>();
        for (Entry x : entries) {
            if (x.volumeId.equals(OWN_VOLUME)) own.add(x);
        }
        writeListing(ownRoot, own);
        return rated;
    }

    private static int intOrZero(String s) {
        try {
            return Integer.parseInt(s);
        } catch (NumberFormatException ex) {
            return 0;
        }
    }

    private void writeListing(Path root, List<Entry> own) throws IOException {
        StringBuilder b = new StringBuilder("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        b.append("<volume id=\"").append(OWN_VOLUME).append("\" name=\"My puzzles\" size=\"").append(own.size()).append("\">\n");
        for (Entry e : own) {
            String directory = root.relativize(e.source.getParent()).toString().replace('\\', '/');
            b.append("\t<puzzle index=\"").append(e.index).append("\" id=\"").append(xml(e.id))
                    .append("\" directory=\"").append(xml(directory)).append("\" variant=\"").append(e.variant)
                    .append("\" difficulty=\"").append(e.difficulty);
            if (e.hasRating()) b.append("\" rating=\"").append(ratingText(e.rating));
            b.append("\" name=\"").append(xml(e.name))
                    .append("\" />\n");
        }
        b.append("</volume>\n");
        DesktopSettings.writeAtomically(root.resolve("volume.xml"), b.toString());
    }

    /** A listing's rating attribute: a finite number, else NaN (absent or unreadable). */
    static double ratingOf(String text) {
        try {
            double r = Double.parseDouble(text);
            return Double.isFinite(r) && r > 0 ? r : Double.NaN;
        } catch (NumberFormatException | NullPointerException e) {
            return Double.NaN;
        }
    }

    /** "3.4"; empty for no rating. */
    public static String ratingText(double rating) {
        return Double.isFinite(rating) ? String.format(java.util.Locale.ROOT, "%.1f", rating) : "";
    }

    private static String xml(String s) {
        return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;");
    }

    private static int intOf(Element e, String attribute, int fallback) {
        try {
            return Integer.parseInt(e.getAttribute(attribute));
        } catch (NumberFormatException ex) {
            return fallback;
        }
    }

    public List<Entry> entries() {
        return Collections.unmodifiableList(entries);
    }

    public int size() {
        return entries.size();
    }

    public Entry get(int position) {
        return entries.get(position);
    }

    /** The position of the puzzle with this identifier, or -1. */
    public int find(String id) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.get(i).id.equals(id)) return i;
        }
        return -1;
    }

    /** Puzzles of the entry's volume. */
    public int volumeSize(Entry e) {
        int n = 0;
        for (Entry x : entries) {
            if (x.volumeId.equals(e.volumeId)) ++n;
        }
        return n;
    }

    /** The variant's position in VARIANTS from its code or name (as the puzzle files give it), or -1. */
    public static int variantOf(String name) {
        for (int i = 0; i < VARIANTS.length; ++i) {
            if (VARIANTS[i].equalsIgnoreCase(name)) return i;
        }
        return -1;
    }

    public static int variantCount() {
        return VARIANTS.length;
    }

    public static String variantName(int variant) {
        return variant >= 0 && variant < VARIANTS.length ? VARIANTS[variant] : "?";
    }

    /** The core's data directory of the puzzle: WRITABLE/Sudoku/puzzles/ID-less-2/ID. */
    public Path dataDir(Entry e) {
        return writable.resolve(DesktopHost.FAMILY).resolve("puzzles")
                .resolve(e.id.substring(0, Math.max(0, e.id.length() - 2))).resolve(e.id);
    }

    /**
     * Copies every puzzle file into its data directory when it is not there yet. A listing is
     * outside input: an identifier that is not a single name, a directory that leaves its
     * library, or a link on the way into the data folder is refused with the entry named.
     */
    public void install() throws IOException {
        Path puzzles = writable.resolve(DesktopHost.FAMILY).resolve("puzzles").toAbsolutePath().normalize();
        for (Entry e : entries) {
            if (!isSafeId(e.id)) throw new IOException("volume " + e.volumeId + ": the puzzle identifier \"" + e.id
                    + "\" is not usable as a directory name");
            for (Path part : e.source) {
                if (part.toString().equals("..")) throw new IOException("volume " + e.volumeId + ": the directory of "
                        + e.id + " (" + e.source.getParent() + ") leaves its library");
            }
            Path dir = dataDir(e).toAbsolutePath().normalize();
            if (!dir.startsWith(puzzles)) throw new IOException("volume " + e.volumeId + ": " + e.id
                    + " would be installed outside " + puzzles);
            for (Path at = dir; at.startsWith(puzzles) && !at.equals(puzzles); at = at.getParent()) {
                if (Files.isSymbolicLink(at)) throw new IOException(at + " is a symbolic link; the puzzle "
                        + e.id + " is not installed through it");
            }
            Path caf = dir.resolve("caf.xml");
            if (Files.isSymbolicLink(caf)) throw new IOException(caf + " is a symbolic link; the puzzle " + e.id
                    + " is not installed through it");
            if (Files.exists(caf)) continue;
            Files.createDirectories(dir);
            Files.copy(e.source, caf, StandardCopyOption.REPLACE_EXISTING);
        }
    }

    /** A single directory name: at least two characters, no separator, "..", NUL or control character. */
    static boolean isSafeId(String id) {
        if (id == null || id.length() < 2 || id.contains("..")) return false;
        for (int i = 0; i < id.length(); ++i) {
            char c = id.charAt(i);
            if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
        }
        return true;
    }

    /** The variant code of a puzzle file's header ("code"/"variant"), or -1. */
    public static int variantOfCaf(Path caf) {
        try {
            Document doc = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(caf.toFile());
            NodeList codes = doc.getElementsByTagName("code");
            return codes.getLength() == 0 ? -1 : Integer.parseInt(((Element) codes.item(0)).getAttribute("variant"));
        } catch (Exception ex) {
            return -1;
        }
    }

    /** The play time "save.xml" keeps, in seconds, or -1. */
    public long playTime(Entry e) {
        Path save = dataDir(e).resolve("save.xml");
        if (!Files.exists(save)) return -1;
        try {
            Document doc = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(save.toFile());
            NodeList time = doc.getElementsByTagName("time");
            if (time.getLength() == 0) return -1;
            Element t = (Element) time.item(0);
            return (long) Double.parseDouble(t.getAttribute("total"));
        } catch (Exception ex) {
            return -1;
        }
    }

    public Status status(Entry e) {
        Path save = dataDir(e).resolve("save.xml");
        if (!Files.exists(save)) return Status.NEW;
        try {
            Document doc = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(save.toFile());
            NodeList flags = doc.getElementsByTagName("flags");
            if (flags.getLength() > 0 && "true".equals(((Element) flags.item(0)).getAttribute("solved")))
                return Status.SOLVED;
            NodeList data = doc.getElementsByTagName("empty");
            return data.getLength() > 0 ? Status.NEW : Status.IN_PROGRESS;
        } catch (Exception ex) {
            return Status.NEW;
        }
    }
}
