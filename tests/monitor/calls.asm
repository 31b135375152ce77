; calls.asm: CALLS.COM makes each of the logged DOS functions, and calls that fail.
%include "testprog.inc"

main:
        ; handle create, two writes that merge, close
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_a
        int 21h                         ; handle 5
        mov bx, ax
        mov ah, 40h
        mov cx, 1000
        mov dx, data
        int 21h
        mov ah, 40h
        mov cx, 24
        mov dx, data
        int 21h
        mov ah, 3Eh
        int 21h
        ; open, three reads that merge, a dup and a forced dup, reads on each
        mov ax, 3D00h
        mov dx, name_a
        int 21h                         ; handle 5
        mov bx, ax
        mov cx, 3
.read:
        push cx
        mov ah, 3Fh
        mov cx, 512
        mov dx, data
        int 21h
        pop cx
        loop .read
        mov ah, 45h
        int 21h                         ; handle 6
        mov [dup_handle], ax
        mov ah, 46h
        mov cx, 7
        int 21h
        mov bx, [dup_handle]
        mov ax, 4200h
        xor cx, cx
        xor dx, dx
        int 21h
        mov ah, 3Fh
        mov cx, 100
        mov dx, data
        int 21h
        mov bx, 7
        mov ah, 3Fh
        mov cx, 0
        mov dx, data
        int 21h
        mov ah, 3Eh
        int 21h
        mov bx, [dup_handle]
        mov ah, 3Eh
        int 21h
        mov bx, 5
        mov ah, 3Eh
        int 21h
        ; create new, and again on the same name (fails)
        mov ah, 5Bh
        xor cx, cx
        mov dx, name_b
        int 21h                         ; handle 5
        mov bx, ax
        mov ah, 3Eh
        int 21h
        mov ah, 5Bh
        xor cx, cx
        mov dx, name_b
        int 21h
        ; temporary file: DOS completes the name
        mov ah, 5Ah
        xor cx, cx
        mov dx, temp_path
        int 21h                         ; handle 5
        mov bx, ax
        mov ah, 3Eh
        int 21h
        mov si, tag_temp
        call report_text
        mov si, temp_path + 3
        call report_text
        mov si, crlf
        call report_text
        ; extended open: creates, then opens; an open of a missing file fails
        mov ax, 6C00h
        mov bx, 2
        xor cx, cx
        mov dx, 11h
        mov si, name_c
        int 21h                         ; handle 5, created
        mov bx, ax
        mov ah, 3Eh
        int 21h
        mov ax, 6C00h
        mov bx, 2
        xor cx, cx
        mov dx, 11h
        mov si, name_c
        int 21h                         ; handle 5, opened
        mov bx, ax
        mov ah, 3Eh
        int 21h
        mov ax, 6C00h
        mov bx, 0
        xor cx, cx
        mov dx, 01h
        mov si, name_missing
        int 21h
        ; failed handle calls and a failed exec
        mov ax, 3D00h
        mov dx, name_missing
        int 21h
        mov bx, 99
        mov ah, 3Fh
        mov cx, 10
        mov dx, data
        int 21h
        mov ah, 40h
        int 21h
        mov ah, 3Eh
        int 21h
        mov ah, 45h
        int 21h
        mov ax, 4B00h
        mov dx, name_missing_program
        mov bx, exec_block
        int 21h
        ; FCB calls on A.DAT: open, the reads, close, record size 100
        mov ah, 0Fh
        mov dx, fcb
        int 21h
        mov word [fcb + 0Eh], 100
        mov ah, 1Ah
        mov dx, data
        int 21h
        mov ah, 14h
        mov dx, fcb
        int 21h
        mov word [fcb + 21h], 2
        mov word [fcb + 23h], 0
        mov ah, 21h
        mov dx, fcb
        int 21h
        mov ah, 27h
        mov cx, 5
        mov dx, fcb
        int 21h
        mov ah, 10h
        mov dx, fcb
        int 21h
        ; a read past the end moves nothing and is not logged
        mov ah, 0Fh
        mov dx, fcb
        int 21h
        mov word [fcb + 0Eh], 100
        mov word [fcb + 21h], 50
        mov word [fcb + 23h], 0
        mov ah, 21h
        mov dx, fcb
        int 21h
        ; the FCB writes, on an extended FCB naming drive C
        mov ah, 0Fh
        mov dx, xfcb
        int 21h
        mov word [xfcb + 7 + 0Eh], 700
        mov ah, 15h
        mov dx, xfcb
        int 21h
        mov word [xfcb + 7 + 21h], 1
        mov word [xfcb + 7 + 23h], 0
        mov ah, 22h
        mov dx, xfcb
        int 21h
        mov ah, 28h
        mov cx, 2
        mov dx, xfcb
        int 21h
        mov ah, 28h
        mov cx, 0
        mov dx, xfcb
        int 21h
        mov ah, 10h
        mov dx, xfcb
        int 21h
        ; an FCB with a blank extension; open of a missing file fails
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_noext
        int 21h
        mov bx, ax
        mov ah, 3Eh
        int 21h
        mov ah, 0Fh
        mov dx, fcb_noext
        int 21h
        mov ah, 10h
        mov dx, fcb_noext
        int 21h
        mov ah, 0Fh
        mov dx, fcb_missing
        int 21h
        mov si, tag
        call report_psp
        jmp finish

tag             db "CALLS", 0
tag_temp        db "TEMP=", 0
crlf            db CRLF, 0
name_a          db "A.DAT", 0
name_b          db "B.DAT", 0
name_c          db "C.DAT", 0
name_noext      db "NOEXT", 0
name_missing    db "MISSING.DAT", 0
name_missing_program db "MISSING.COM", 0
temp_path       db "C:\", 0
                times 16 db 0
dup_handle      dw 0
exec_block      dw 0
                dw tail, 0, 5Ch, 0, 6Ch, 0
tail            db 0, 0Dh
fcb             db 0, "A       DAT"
                times 25 db 0
xfcb            db 0FFh, 0, 0, 0, 0, 0, 0
                db 3, "A       DAT"
                times 25 db 0
fcb_noext       db 0, "NOEXT      "
                times 25 db 0
fcb_missing     db 0, "MISSING DAT"
                times 25 db 0
data            times 1024 db 'x'
