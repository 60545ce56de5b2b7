#!/usr/bin/python3
# Writes the seed inputs of the ID3v2 writer's fuzz target into the folder
# given (fuzz/seeds/id3v2splice): hand-built tags with the frames and flags
# other writers use, and two tags as mutagen writes them. Each input is one
# control byte (which members the write sets) followed by the tag.
# Run with Debian's python3 and python3-mutagen.
import struct, io, os, sys, zlib
import mutagen.id3 as m
out = sys.argv[1]
def ss(n): return bytes([(n>>21)&0x7f,(n>>14)&0x7f,(n>>7)&0x7f,n&0x7f])
def frame(major, fid, body, flags=0):
    if major == 2: return fid + len(body).to_bytes(3,'big') + body
    size = ss(len(body)) if major == 4 else len(body).to_bytes(4,'big')
    return fid + size + flags.to_bytes(2,'big') + body
def tag(major, flags, frames, pad=32, ext=b''):
    body = ext + frames + b'\0'*pad
    return b'ID3' + bytes([major,0,flags]) + ss(len(body)) + body
def text(major, fid, v, flags=0): return frame(major, fid, b'\0'+v, flags)
seeds = {
 'v23_alter_preserved_cover': tag(3,0,text(3,b'TIT2',b'Old')+frame(3,b'APIC',b'\0image/jpeg\0\x03\0'+bytes(range(200)),0x8000)),
 'v23_bad_zlib_cover': tag(3,0,text(3,b'TIT2',b'Old')+frame(3,b'APIC',(9000).to_bytes(4,'big')+bytes(100),0x0080)),
 'v23_old_frames': tag(3,0,text(3,b'TIT2',b'Old')+frame(3,b'RVAD',b'\x03\x10\x01\0\x01\0\0\0\0\0')+text(3,b'TSIZ',b'1')+text(3,b'TRDA',b'x')),
 'v23_encrypted': tag(3,0,text(3,b'TIT2',b'Old')+frame(3,b'TXXX',b'\x80abc',0x0040)),
 'v24_grouped_cover': tag(4,0,text(4,b'TIT2',b'Old')+frame(4,b'APIC',b'\x07\0image/png\0\x03\0abc',0x0040)),
 'v22_unknown': tag(2,0,text(2,b'TT2',b'Old')+frame(2,b'RVA',b'\x03\x10\x01\0\x01\0')+frame(2,b'XYZ',b'p')),
 'v23_itunes_comments': tag(3,0,text(3,b'TIT2',b'Old')+frame(3,b'COMM',b'\0engiTunNORM\0 0311')+frame(3,b'COMM',b'\0engiTunPGAP\0' b'0')),
 'v24_footer': (lambda t: t + b'3DI' + t[3:10])(tag(4,0x10,text(4,b'TIT2',b'Old'),0)),
 'v23_ext_header': tag(3,0x40,text(3,b'TIT2',b'Old'),32,(6).to_bytes(4,'big')+b'\0\0'+(32).to_bytes(4,'big')),
 'v23_unsync': tag(3,0x80,text(3,b'TIT2',b'Old\xff\0')),
 'v23_compressed_title': tag(3,0,frame(3,b'TIT2',(4).to_bytes(4,'big')+zlib.compress(b'\0Old'),0x0080)),
 'empty': b'',
}
for name, data in seeds.items():
    for control in (0x01, 0x7f, 0xff):
        open(os.path.join(out, f'{name}_{control:02x}.bin'),'wb').write(bytes([control]) + data)
# Tags as a tagger writes them, with UTF-16 and UTF-8 texts.
for v in (3, 4):
    t = m.ID3()
    enc = 1 if v == 3 else 3
    t.add(m.TIT2(encoding=enc, text='Кино'))
    t.add(m.TPE1(encoding=enc, text='日本語'))
    t.add(m.TDRC(encoding=enc, text='1988-01-05'))
    t.add(m.TRCK(encoding=enc, text='5/12'))
    t.add(m.TCON(encoding=enc, text='(17)'))
    t.add(m.COMM(encoding=enc, lang='eng', desc='', text='comment'))
    t.add(m.APIC(encoding=0, mime='image/jpeg', type=3, desc='', data=bytes(300)))
    b = io.BytesIO(); t.save(b, v2_version=v, padding=lambda info: 16)
    open(os.path.join(out, f'mutagen_v2{v}_7f.bin'),'wb').write(b'\x7f' + b.getvalue())
